// The fast readers against a plain reading of the same texts: random answers made of the pieces
// that matter (tags, brackets, names, parts of them), read by the record reader and the token
// index, must give what splitting at the tags and searching for name + "[" gives.
#include "foundation/service/server_answer.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

using namespace tn;

namespace {

// The records as splitting the answer at the opening tags gives, each cut at its closing tag.
QStringList plainRecords(const QString& answer, const QString& open, const QString& close)
{
    QStringList out;
    qsizetype at = answer.indexOf(open);
    while (at >= 0) {
        const qsizetype start = at + open.size();
        at = answer.indexOf(open, start);
        const QString piece = answer.mid(start, at < 0 ? -1 : at - start);
        const qsizetype end = piece.indexOf(close);
        out.append(end < 0 ? piece : piece.left(end));
    }
    return out;
}

std::optional<QString> plainToken(const QString& record, const QString& name)
{
    const qsizetype open = record.indexOf(name + u'[');
    if (open < 0)
        return std::nullopt;
    const qsizetype start = open + name.size() + 1;
    const qsizetype end = record.indexOf(u']' + name, start);
    return record.mid(start, end < 0 ? -1 : end - start);
}

QString randomText(QRandomGenerator& random, const QStringList& pieces, int maxPieces)
{
    QString text;
    const int count = random.bounded(maxPieces + 1);
    for (int i = 0; i < count; ++i)
        text += pieces[random.bounded(int(pieces.size()))];
    return text;
}

// The index holds views: a record that dies with the call is refused.
static_assert(std::is_constructible_v<RecordTokens, QStringView> && !std::is_constructible_v<RecordTokens, QString>);
static_assert(std::is_constructible_v<Utf8Tokens, QByteArrayView> && !std::is_constructible_v<Utf8Tokens, QByteArray>);
static_assert(!std::is_constructible_v<Utf8RecordReader, QByteArray, QStringView, QStringView>);

} // namespace

TEST(AnswerReading, RecordsAndTokensAsThePlainReadingGivesThem)
{
    const struct {
        const char16_t* open;
        const char16_t* close;
    } tags[] = {
        {u"<vlr>", u"</vlr>"},
        {u"<menuvlrs>", u"</menuvlrs>"},
        {u"<a", u"<b<a"},  // an opening tag can begin inside the closing one
        {u"[", u"]"},
        {u"<x", u"x>"},
    };
    const QStringList names = {QStringLiteral("num"), QStringLiteral("nu"), QStringLiteral("m"),
                               QStringLiteral("hp"), QStringLiteral("SOnum"), QStringLiteral("가")};
    QRandomGenerator random(46);
    for (const auto& tag : tags) {
        const QString open = QString::fromUtf16(tag.open);
        const QString close = QString::fromUtf16(tag.close);
        const QStringList pieces = {open,  close, QStringLiteral("num"), QStringLiteral("["), QStringLiteral("]"),
                                    QStringLiteral("hp"), QStringLiteral("SO"), QStringLiteral("n"),
                                    QStringLiteral("<"), QStringLiteral("/"), QStringLiteral("x>"),
                                    QStringLiteral("가"), QStringLiteral("12345678"), QStringLiteral("b")};
        for (int round = 0; round < 4000; ++round) {
            const QString answer = randomText(random, pieces, 60);
            const QStringList expected = plainRecords(answer, open, close);
            RecordReader records(answer, open, close);
            RecordTokens tokens;
            std::vector<QByteArray> utf8Names;
            for (const QString& name : names)
                utf8Names.push_back(name.toUtf8());
            // Every name read at once, as a long list reads its few.
            Utf8RecordTokens bytes(utf8Names);
            QStringList got;
            while (auto record = records.next()) {
                got.append(record->toString());
                tokens.reset(*record);
                const QString text = record->toString();
                const QByteArray utf8 = text.toUtf8();
                bytes.reset(utf8);
                for (qsizetype n = 0; n < names.size(); ++n) {
                    const QString& name = names[n];
                    const auto want = plainToken(text, name);
                    // The same value read from the record's UTF-8 bytes.
                    const auto fromBytes = bytes.find(size_t(n));
                    ASSERT_EQ(fromBytes.has_value(), want.has_value()) << qPrintable(text) << " / " << qPrintable(name);
                    if (want) {
                        ASSERT_EQ(QString::fromUtf8(*fromBytes), *want) << qPrintable(text) << " / " << qPrintable(name);
                    }
                    const auto indexed = tokens.find(name);
                    const auto searched = findServerToken(*record, name);
                    ASSERT_EQ(indexed.has_value(), want.has_value()) << qPrintable(text) << " / " << qPrintable(name);
                    ASSERT_EQ(searched.has_value(), want.has_value()) << qPrintable(text) << " / " << qPrintable(name);
                    if (want) {
                        ASSERT_EQ(indexed->toString(), *want) << qPrintable(text) << " / " << qPrintable(name);
                        ASSERT_EQ(searched->toString(), *want) << qPrintable(text) << " / " << qPrintable(name);
                    }
                    ASSERT_EQ(tokens.text(name, QStringLiteral("-")), want.value_or(QStringLiteral("-")));
                }
            }
            ASSERT_EQ(got, expected) << qPrintable(answer) << " / " << qPrintable(open);
            ASSERT_EQ(records.count(), expected.size()) << qPrintable(answer);
            // The same records and values read from the whole answer's UTF-8, no text made of it.
            const QByteArray whole = answer.toUtf8();
            Utf8RecordReader utf8Records(whole, open, close);
            Utf8Tokens utf8Tokens;
            QStringList fromUtf8;
            while (auto record = utf8Records.next()) {
                fromUtf8.append(QString::fromUtf8(*record));
                utf8Tokens.reset(*record);
                const QString text = QString::fromUtf8(*record);
                for (const QString& name : names) {
                    const QByteArray utf8Name = name.toUtf8();
                    const auto want = plainToken(text, name);
                    const auto indexed = utf8Tokens.find(utf8Name);
                    const auto searched = findServerToken(*record, QByteArrayView(utf8Name));
                    ASSERT_EQ(indexed.has_value(), want.has_value()) << qPrintable(text) << " / " << qPrintable(name);
                    ASSERT_EQ(searched.has_value(), want.has_value()) << qPrintable(text) << " / " << qPrintable(name);
                    ASSERT_EQ(utf8Tokens.text(utf8Name, QStringLiteral("-")), want.value_or(QStringLiteral("-")));
                    ASSERT_EQ(ServerToken(*record, QByteArrayView(utf8Name), QStringLiteral("-")), want.value_or(QStringLiteral("-")));
                }
            }
            ASSERT_EQ(fromUtf8, expected) << qPrintable(answer) << " / " << qPrintable(open);
            ASSERT_EQ(utf8Records.count(), expected.size()) << qPrintable(answer);
            // The same records streamed from the answer's bytes in pieces of any size, tags and
            // characters cut across them.
            QStringList streamed;
            RecordStream stream(open, close, [&](QByteArrayView record) { streamed.append(QString::fromUtf8(record)); });
            const QByteArray answerBytes = answer.toUtf8();
            for (qsizetype at = 0; at < answerBytes.size();) {
                const qsizetype piece = std::min<qsizetype>(1 + random.bounded(12), answerBytes.size() - at);
                stream.feed(QByteArrayView(answerBytes).sliced(at, piece));
                at += piece;
            }
            stream.finish();
            ASSERT_EQ(streamed, expected) << qPrintable(answer) << " / " << qPrintable(open);
            ASSERT_EQ(stream.count(), expected.size()) << qPrintable(answer);
        }
    }
}

TEST(AnswerReading, OneIndexServesRecordsOfAnyLength)
{
    // Long records take the eight-at-a-time path with a tail; brackets at every offset.
    for (int fill = 0; fill < 20; ++fill) {
        const QString record = QString(fill, u'x') + QStringLiteral("num[1]num") + QString(fill, u'가')
            + QStringLiteral("hp[010]hp memo[a]b]memo");
        RecordTokens tokens(record);
        EXPECT_EQ(tokens.text(u"num"), QStringLiteral("1")) << fill;
        EXPECT_EQ(tokens.text(u"hp"), QStringLiteral("010")) << fill;
        EXPECT_EQ(tokens.text(u"memo"), QStringLiteral("a]b")) << fill;
        EXPECT_EQ(tokens.value(u"name"), QStringView()) << fill;
        EXPECT_FALSE(tokens.find(u"").has_value());
        tokens.reset(QStringView(record).first(fill + 5));
        EXPECT_EQ(tokens.text(u"num"), QStringLiteral("1")) << fill;  // the rest of a cut record
        // Cut inside the closing "]num": within the view there is none, so the value runs to the
        // view's end. A reader that looked past the view would find "]num" in the text behind it.
        const QStringView cut = QStringView(record).first(fill + 8);
        ASSERT_TRUE(cut.endsWith(u"num[1]nu"));
        tokens.reset(cut);
        EXPECT_EQ(tokens.text(u"num"), QStringLiteral("1]nu")) << fill;
        // The bytes' index takes blocks of sixteen: brackets at every offset of them too.
        const QByteArray utf8 = record.toUtf8();
        Utf8RecordTokens bytes({"num", "memo", "name", ""});
        bytes.reset(utf8);
        EXPECT_EQ(bytes.value(0), "1") << fill;
        EXPECT_EQ(bytes.value(1), "a]b") << fill;
        EXPECT_FALSE(bytes.find(2).has_value()) << fill;
        EXPECT_FALSE(bytes.find(3).has_value()) << fill;
        const QByteArrayView cutBytes = QByteArrayView(utf8).first(utf8.indexOf("num[1]nu") + 8);
        bytes.reset(cutBytes);
        EXPECT_EQ(bytes.value(0), "1]nu") << fill;
        EXPECT_EQ(findServerToken(cut, u"num").value_or(QStringView()).toString(), QStringLiteral("1]nu")) << fill;
    }
}

// Answers as they come from a real service, read from their UTF-8 bytes, give the very texts the
// reading of the decoded answer gives: the record reader and token index on the text are the
// reference here.
TEST(AnswerReading, AwkwardAnswersReadFromTheirBytesAsFromTheirText)
{
    const QByteArray warning = "<br />\n<b>Warning</b>:  Undefined variable $x in <b>/var/www/a.php</b> on line <b>3</b><br />\n";
    const struct {
        const char* what;
        QByteArray answer;
    } cases[] = {
        {"Korean names and memos", QStringLiteral("<vlr>name[김민지]name memo[창가 자리 부탁해요 ☺]memo num[1]num</vlr>"
                                                  "<vlr>name[이서준]name num[2]num</vlr>").toUtf8()},
        {"escapes read as they came", QStringLiteral("<vlr>memo[100ddee!! !123! 1플랏뚜ㅋ1!줄바꿈!끝!줄!]memo "
                                                     "title[&amp; &lt;b&gt; ＆]title num[3]num</vlr>").toUtf8()},
        {"empty fields", QByteArray("<vlr>name[]name memo[]memo num[]num</vlr><vlr></vlr>")},
        {"a missing tag", QStringLiteral("<vlr>name[가]name</vlr><vlr>memo[only]memo</vlr>").toUtf8()},
        {"no closing tags", QStringLiteral("<vlr>name[가]name<vlr>name[나]name").toUtf8()},
        {"cut inside a character", QStringLiteral("<vlr>name[김민지]name</vlr><vlr>name[박서").toUtf8().chopped(1)},
        {"cut inside a value's end", QByteArray("<vlr>num[12]nu")},
        {"bytes that are no UTF-8", QByteArray("<vlr>name[\xff\xfe\xc3]name memo[a\xe2\x82]memo</vlr>")},
        {"a PHP warning before the data", warning + QStringLiteral("<vlr>name[최]name num[9]num</vlr>").toUtf8()},
        {"a byte-order mark first", QStringLiteral("\uFEFFname[첫]name<vlr>name[둘]name</vlr>").toUtf8()},
        {"nothing", QByteArray()},
    };
    const QStringList names = {QStringLiteral("name"), QStringLiteral("memo"), QStringLiteral("num"),
                               QStringLiteral("title"), QStringLiteral("absent")};
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.answer);
        RecordReader textRecords(text, u"<vlr>", u"</vlr>");
        Utf8RecordReader byteRecords(c.answer, u"<vlr>", u"</vlr>");
        EXPECT_EQ(byteRecords.count(), textRecords.count()) << c.what;
        RecordTokens textTokens;
        Utf8Tokens byteTokens;
        int records = 0;
        for (;;) {
            const auto fromText = textRecords.next();
            const auto fromBytes = byteRecords.next();
            ASSERT_EQ(fromBytes.has_value(), fromText.has_value()) << c.what << " record " << records;
            if (!fromText)
                break;
            ++records;
            EXPECT_EQ(answerText(*fromBytes), fromText->toString()) << c.what;
            textTokens.reset(*fromText);
            byteTokens.reset(*fromBytes);
            for (const QString& name : names) {
                const QByteArray utf8Name = name.toUtf8();
                EXPECT_EQ(byteTokens.find(utf8Name).has_value(), textTokens.find(name).has_value()) << c.what << " " << qPrintable(name);
                EXPECT_EQ(byteTokens.text(utf8Name, QStringLiteral("-")), textTokens.text(name, QStringLiteral("-")))
                    << c.what << " " << qPrintable(name);
            }
        }
        // Tokens read from the whole answer, outside any record.
        for (const QString& name : names)
            EXPECT_EQ(optionalToken(QByteArrayView(c.answer), QByteArrayView(name.toUtf8())), optionalToken(text, name))
                << c.what << " " << qPrintable(name);
    }
}
