/*
 * Loads and saves the phrase list of one category over HTTP. A load posts the login and the
 * category, and cuts the answer into phrases only once it has been accepted; a save joins all
 * phrases into one text and posts that. Both directions use the same two marks, so they must
 * change together.
 */
#include "waiting_entry/phrases/phrases.h"

#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/writes.h"
#include "foundation/service/server_answer.h"

namespace tn {

namespace {
const QString kLoadProcedure = QStringLiteral("Load_상용구");
const QString kLoadPath = QStringLiteral("/program/commentloading.php");
const QString kSavePath = QStringLiteral("/program/commentsave.php");
const QString kOpen = QStringLiteral("<text>");
const QString kClose = QStringLiteral("</text>");
} // namespace

QStringList readPhraseList(QByteArrayView answer)
{
    QStringList phrases;
    Utf8RecordReader records(answer, kOpen, kClose);
    // The marks are sought in the undecoded bytes, and each phrase is turned into text on its own.
    while (auto phrase = records.next())
        phrases << answerText(*phrase);
    return phrases;
}

// Nothing is escaped: "a" and "b" become "<text>a</text><text>b</text>", so a phrase survives the
// round trip only if phraseHoldsListTags is false for it.
QString phraseListText(const QStringList& phrases)
{
    QString text;
    for (const QString& phrase : phrases)
        text += kOpen + phrase + kClose;
    return text;
}

Loaded<QStringList> loadPhrases(const LoginValues& login, const QString& category)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("selectText"), category);
    const ServiceAnswer answer = postAndLogList(login, kLoadProcedure, kLoadPath, body);
    // A category without phrases is sent as the empty list, which is the empty text.
    if (const Loaded<void> came = answer.listLoaded({}, answer.holds(kOpen)); !came)
        return notLoaded(kLoadProcedure, came.error());
    // An empty list here is a real result, since every failure has returned above.
    return readPhraseList(answer.bytes);
}

WriteOutcome savePhrases(const LoginValues& login, const QString& category, const QStringList& phrases)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("selectText"), category);
    body.add(QStringLiteral("commentText"), phraseListText(phrases));
    return postWrite(login, QStringLiteral("Save_상용구"), kSavePath, body, WriteProof::AnyAnswer);
}

bool phraseHoldsListTags(const QString& phrase)
{
    return phrase.contains(kOpen) || phrase.contains(kClose);
}

} // namespace tn
