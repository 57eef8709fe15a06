// The tagged-answer readers of every load, the stream of a long list's records, and the log's
// cut of a long answer.
#include "fuzz/fuzz_targets.h"

#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "foundation/service/service_answer.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace tn::fuzz {

namespace {

// The names the answers' tokens are read by, and a name of the input's own.
std::vector<QByteArray> namesFor(QByteArrayView own)
{
    std::vector<QByteArray> names = {"num", "YN", "phone", "result", "allcount", "smsPoint", "a", "n"};
    names.push_back(own.toByteArray());
    return names;
}

// The tag pairs the record readers are tried with: the list answers' own, tags that overlap (one
// ends the other), and tags of the input's ASCII name.
std::vector<std::pair<QString, QString>> tagPairsFor(QByteArrayView own)
{
    std::vector<std::pair<QString, QString>> pairs = {
        {u"<menuvlrs>"_s, u"</menuvlrs>"_s}, {u"<vlr>"_s, u"</vlr>"_s}, {u"[a"_s, u"]a"_s}, {u"aa"_s, u"a"_s},
        {u"<"_s, u">"_s}};
    const bool ascii = std::ranges::all_of(own, [](char c) { return uchar(c) < 0x80; });
    if (ascii && !own.isEmpty()) {
        const QString name = QString::fromLatin1(own);
        pairs.emplace_back(u'<' + name + u'>', u"</"_s + name + u'>');
        pairs.emplace_back(name, name);
    }
    return pairs;
}

bool sameValue(const std::optional<QByteArrayView>& bytes, const std::optional<QStringView>& text)
{
    if (bytes.has_value() != text.has_value())
        return false;
    return !bytes || answerText(*bytes) == text->toString();
}

void tokenReadings(QByteArrayView bytes, const QString& text, bool sameText, const std::vector<QByteArray>& names)
{
    Utf8Tokens byteTokens(bytes);
    RecordTokens textTokens(text);
    std::vector<QByteArray> searched;
    for (const QByteArray& name : names) {
        const QString textName = QString::fromUtf8(name);
        const std::optional<QByteArrayView> inBytes = findServerToken(bytes, name);
        const std::optional<QStringView> inText = findServerToken(QStringView(text), textName);
        expect(byteTokens.find(name) == inBytes, "Utf8Tokens differs from findServerToken");
        expect(textTokens.find(textName) == inText, "RecordTokens differs from findServerToken");
        expect(ServerToken(bytes, name, u"-"_s) == (inBytes ? answerText(*inBytes) : u"-"_s), "ServerToken of the bytes");
        const std::optional<QString> copied = inText ? std::optional<QString>(inText->toString()) : std::nullopt;
        expect(optionalToken(QStringView(text), textName) == copied, "optionalToken of the text");
        static_cast<void>(optionalToken(bytes, name));
        static_cast<void>(ServerToken(QStringView(text), textName));
        static_cast<void>(byteTokens.text(name));
        static_cast<void>(textTokens.text(textName));
        static_cast<void>(GetTokenCount(text, textName));
        const int countInBytes = tokenCount(bytes, name);
        if (sameText) {
            expect(sameValue(inBytes, inText), "a token's bytes and its text differ");
            expect(countInBytes == tokenCount(QStringView(text), textName), "token counts of bytes and text differ");
        }
        for (const MissingClose missing : {MissingClose::TakeRest, MissingClose::NoValue}) {
            const QByteArray open = '<' + name + '>';
            const QByteArray close = "</" + name + '>';
            for (const qsizetype from : {qsizetype(0), std::min<qsizetype>(3, bytes.size()), bytes.size() / 2}) {
                const auto between = textBetween(bytes, open, close, missing, from);
                const auto betweenText = textBetween(QStringView(text), QString::fromUtf8(open), QString::fromUtf8(close),
                                                     missing, std::min(from, text.size()));
                if (sameText && from == 0)
                    expect(sameValue(between, betweenText), "textBetween of bytes and text differ");
            }
        }
        if (!name.isEmpty() && searched.size() < 64)
            searched.push_back(name);
    }
    // The few names read in one pass give what the full index gives.
    Utf8RecordTokens few(searched);
    few.reset(bytes);
    for (size_t i = 0; i < searched.size(); ++i)
        expect(few.find(i) == byteTokens.find(searched[i]), "Utf8RecordTokens differs from Utf8Tokens");
}

void recordReadings(QByteArrayView bytes, const QString& text, bool sameText, const std::pair<QString, QString>& tags)
{
    RecordReader textRecords(text, tags.first, tags.second);
    Utf8RecordReader byteRecords(bytes, tags.first, tags.second);
    int read = 0;
    while (true) {
        const std::optional<QStringView> inText = textRecords.next();
        const std::optional<QByteArrayView> inBytes = byteRecords.next();
        if (sameText)
            expect(sameValue(inBytes, inText), "the records of the bytes and of the text differ");
        if (!inText && !inBytes)
            break;
        if (inBytes) {
            Utf8Tokens tokens(*inBytes);
            static_cast<void>(tokens.text("num"));
        }
        ++read;
    }
    const int byteCount = Utf8RecordReader(bytes, tags.first, tags.second).count();
    if (sameText) {
        expect(RecordReader(text, tags.first, tags.second).count() == byteCount, "record counts differ");
        expect(read == byteCount, "count() differs from the records next() gives");
    }
}

// The judgements of one answer, as its text and as its bytes.
void judgements(const ServiceAnswer& answer, std::vector<QString>& told)
{
    const auto outcome = [](WriteOutcome o) { return QString::number(int(o)); };
    const auto loaded = [](const Loaded<void>& l) { return l ? u"loaded"_s : l.error(); };
    told = {outcome(answer.writeOutcome()),
            outcome(answer.writeOutcome(WriteProof::AnyAnswer)),
            QString::number(answer.unconfirmed()),
            QString::number(answer.writeSucceeded()),
            QString::number(answer.writeAnswered()),
            QString::number(answer.says(u"이미")),
            QString::number(answer.confirmsNothing()),
            loaded(answer.loaded({u"num", u"<vlr>"})),
            loaded(answer.loaded({}, false)),
            loaded(answer.listLoaded({u"<menuvlrs>"})),
            loaded(answer.listLoaded({}, false)),
            QString::number(answer.serverError()),
            QString::number(answer.holds(u"성공"))};
}

constexpr int kStatuses[] = {200, 200, 200, 200, 500, 504, 403, 0};

} // namespace

// Byte 0: the status of the answer (kStatuses by its low bits) and the length of a name of the
// input's own (bits 3-5), taken from the bytes that follow; the rest is the answer. Every reader
// reads it as bytes and as text; where the bytes are UTF-8, the two readings must agree.
void answerReaders(QByteArrayView input)
{
    const SteeredInput steered(input);
    const qsizetype nameSize = std::min<qsizetype>((steered.control >> 3) & 7, steered.rest.size());
    const QByteArrayView own = steered.rest.first(nameSize);
    const QByteArrayView bytes = steered.rest.sliced(nameSize);
    const QString text = QString::fromUtf8(bytes);
    const bool sameText = roundTripsAsUtf8(bytes);

    tokenReadings(bytes, text, sameText, namesFor(own));
    for (const auto& tags : tagPairsFor(own))
        recordReadings(bytes, text, sameText, tags);

    ServiceAnswer asText;
    asText.status = kStatuses[steered.control & 7];
    asText.sent = true;
    asText.text = text;
    ServiceAnswer asBytes = asText;
    asBytes.text.clear();
    asBytes.bytes = bytes.toByteArray();
    std::vector<QString> toldOfText, toldOfBytes;
    judgements(asText, toldOfText);
    judgements(asBytes, toldOfBytes);
    static_cast<void>(asBytes.streamLoaded(true));
    static_cast<void>(asText.streamLoaded(false));
    if (sameText && !bytes.isEmpty())
        expect(toldOfText == toldOfBytes, "an answer's text and its bytes are judged apart");
}

// Byte 0: the seed of the pieces' sizes; the rest is the answer. The stream of its records, fed
// in pieces of 0 to a few hundred bytes, hands out the records the whole answer's reader reads,
// and a marker search over the same pieces finds what a search of the whole finds.
void recordStream(QByteArrayView input)
{
    const SteeredInput steered(input);
    const QByteArrayView answer = steered.rest;
    quint32 seed = steered.control * 2654435761u + 1;
    const auto nextPiece = [&seed]() -> qsizetype {
        seed = seed * 1103515245u + 12345u;
        const quint32 draw = seed >> 16;
        // Mostly small pieces (a tag cut anywhere), now and then an empty one or a long one.
        switch (draw & 7) {
        case 0:
            return 0;
        case 1:
            return qsizetype(draw % 400);
        default:
            return qsizetype(1 + draw % 12);
        }
    };
    for (const auto& tags : tagPairsFor({})) {
        std::vector<QByteArray> streamed;
        RecordStream stream(tags.first, tags.second, [&](QByteArrayView record) { streamed.push_back(record.toByteArray()); });
        MarkerSearch marker(tags.second.toLatin1());
        seed = steered.control * 2654435761u + 1;
        for (qsizetype at = 0; at < answer.size();) {
            const qsizetype size = std::min(nextPiece(), answer.size() - at);
            stream.feed(answer.sliced(at, size));
            marker.feed(answer.sliced(at, size));
            at += size;
        }
        stream.finish();
        expect(marker.found() == answer.contains(tags.second.toLatin1()), "a marker cut by the pieces was missed");

        std::vector<QByteArray> whole;
        Utf8RecordReader records(answer, tags.first, tags.second);
        while (const std::optional<QByteArrayView> record = records.next())
            whole.push_back(record->toByteArray());
        expect(streamed == whole, "the streamed records differ from the whole answer's");
        expect(stream.count() == int(streamed.size()), "the stream's count differs from the records it handed out");
    }
}

// Bytes 0-1: how far the answer's length lies from the log's head (-512 to +511 bytes); the rest,
// repeated to that length, is the answer. Its log line is the whole answer up to the head, else
// the head cut before a character and the size note; the secret of the mask is masked whole.
void logCut(QByteArrayView input)
{
    if (input.size() < 3)
        return;
    const int offset = ((quint8(input[0]) << 8 | quint8(input[1])) & 1023) - 512;
    const QByteArrayView piece = input.sliced(2);
    const qsizetype length = std::max<qsizetype>(0, kLoggedAnswerHead + offset);
    QByteArray answer;
    answer.reserve(length);
    while (answer.size() < length)
        answer.append(piece.first(std::min(piece.size(), length - answer.size())));
    const QString secret = u"pw1234"_s;
    const auto mask = [&secret](const QString& text) {
        QString masked = text;
        return masked.replace(secret, u"******"_s);
    };
    const QString ofBytes = answerForLog(QByteArrayView(answer), mask);
    const QString ofText = answerForLog(QString::fromUtf8(answer), mask);
    const bool cut = answer.size() > kLoggedAnswerHead;
    expect(ofBytes.contains(answerSizeNote(answer.size())) == cut, "the size note of a cut answer");
    expect(ofBytes.toUtf8().size() <= kLoggedAnswerHead + answerSizeNote(answer.size()).toUtf8().size(),
           "the log line of the bytes is longer than the head");
    expect(!ofBytes.contains(secret) && !ofText.contains(secret), "a secret reached the log line");
}

} // namespace tn::fuzz
