#include "waiting_board/entry_texts.h"

#include "foundation/text/packed_texts.h"
#include "foundation/service/server_answer.h"

#include <QStringView>

#include <algorithm>
#include <iterator>

namespace tn {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// "" when open is missing; a missing close takes the rest of the text.
QStringView between(QStringView text, QStringView open, QStringView close, qsizetype from = 0)
{
    return textBetween(text, open, close, MissingClose::TakeRest, from).value_or(QStringView());
}

// Every block that follows an open tag, up to its close tag; a block without one ends at the
// next open tag, so the blocks never overlap and the work stays linear in the text.
template <typename F>
void forEachBlock(QStringView text, QStringView open, QStringView close, F&& f)
{
    RecordReader blocks(text, open, close);
    while (auto block = blocks.next())
        f(*block);
}

// Appends "◁title:option" with the options on their own lines.
void appendOptionGroup(QString& out, QStringView group)
{
    out.append(u'◁').append(between(group, u"<field>", u"</field>")).append(u':');
    bool first = true;
    forEachBlock(group, u"<submenu>", u"</submenu>", [&](QStringView option) {
        if (!first)
            out.append(kCrLf);
        out.append(option);
        first = false;
    });
}

} // namespace

QString entryStateText(QStringView stateWord)
{
    // The service's own words come back as shared texts, not a copy each.
    static const QString words[] = {QStringLiteral("접수"), QStringLiteral("안내"), QStringLiteral("호출"),
                                    QStringLiteral("취소"), QStringLiteral("noshow")};
    if (stateWord == u"완료")
        return QStringLiteral("입장완료");
    if (stateWord == u"완료2")
        return QStringLiteral("계산완료");
    for (const QString& word : words) {
        if (stateWord == word)
            return word;
    }
    return stateWord.toString();
}

QStringView entryPhoneText(QStringView phone)
{
    return phone.size() == 13 ? phone.right(9) : phone;
}

QString entrySeparateSeatMark(QStringView decodedTable)
{
    return decodedTable == u"Y" ? QStringLiteral("X") : QStringLiteral("O");
}

QString entryMenuText(QStringView decodedMenu)
{
    // Written into one text: a long list makes this for every third party.
    QString text;
    bool firstLine = true;
    forEachBlock(decodedMenu, u"<menuliner>", u"</menuliner>", [&](QStringView line) {
        if (!firstLine)
            text.append(kCrLf);
        firstLine = false;
        text.append(u'▣').append(between(line, u"<mnuname>", u"</mnuname>")).append(u" x");
        text.append(between(line, u"<mnucount>", u"</mnucount>"));
        forEachBlock(line, u"<menuvlr>", u"</menuvlr>", [&](QStringView group) {
            text.append(kCrLf);
            appendOptionGroup(text, group);
            text.append(u' ');
        });
    });
    return text;
}

QString entryPartySizeText(QStringView personCount)
{
    const QStringView mode = between(personCount, u"<persontype>", u"</persontype>");
    if (mode == u"0")
        return between(personCount, u"<totalcount>", u"</totalcount>").toString();
    if (mode == u"1")
        return QStringLiteral("남 ") + between(personCount, u"<sexmale>", u"</sexmale>") + kCrLf + QStringLiteral("여 ")
            + between(personCount, u"<sexfemale>", u"</sexfemale>");
    if (mode == u"2")
        return QStringLiteral("대 ") + between(personCount, u"<big>", u"</big>") + kCrLf + QStringLiteral("소 ")
            + between(personCount, u"<small>", u"</small>");
    return {};
}

QString entryRegistrationText(QStringView regdate, const QDate& today)
{
    QString shown;
    appendRegistrationText(shown, regdate, today.toString(QStringLiteral("yyyy-MM-dd")));
    return shown;
}

template <typename Text>
void appendRegistrationText(Text& shown, QStringView regdate, QStringView todayText)
{
    // Only these years were ever cut from the service's times; the order matters for a text
    // that holds more than one of them.
    static const char16_t* const cutYears[] = {u"2019-", u"2018-", u"2020-", u"2021-"};
    // A plain look at each "20" of the text: a library search per year costs more than the
    // rest of the text's work on a long list.
    const auto holdsCutYear = [&regdate] {
        for (qsizetype i = 0; i + 5 <= regdate.size(); ++i) {
            if (regdate[i] == u'2' && regdate[i + 1] == u'0' && regdate[i + 4] == u'-') {
                const QStringView year = regdate.sliced(i, 5);
                if (std::any_of(std::begin(cutYears), std::end(cutYears), [&](const char16_t* cut) { return year == cut; }))
                    return true;
            }
        }
        return false;
    };
    QString cut;
    QStringView text = regdate;
    if (holdsCutYear()) {
        cut = regdate.toString();
        for (const char16_t* year : cutYears)
            cut.remove(QStringView(year).toString());
        text = cut;
    }
    if (text.size() < 8) {
        shown.append(text);
        return;
    }
    QStringView datePart = text.left(text.size() == 14 ? 5 : 10);
    const QStringView time = text.right(8);
    if (datePart == todayText) {
        shown.append(time);
        return;
    }
    if (datePart.size() == 10)
        datePart = datePart.sliced(2);
    shown.append(datePart).append(kCrLf).append(time);
}

template void appendRegistrationText(QString& shown, QStringView regdate, QStringView todayText);
template void appendRegistrationText(PackedTexts& shown, QStringView regdate, QStringView todayText);

QString entryChannelText(QStringView waitname)
{
    if (waitname == u"웹주문")
        return QStringLiteral("웹");
    if (waitname == u"현장주문")
        return QStringLiteral("현장");
    if (waitname == u"수기등록")
        return QStringLiteral("수기");
    return waitname.left(2).toString();
}

} // namespace tn
