#include "waiting_board/entry_texts.h"

#include "foundation/service/server_answer.h"

#include <QStringView>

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

QString optionGroupText(QStringView group)
{
    QString out = QStringLiteral("◁") + between(group, u"<field>", u"</field>") + QStringLiteral(":");
    bool first = true;
    forEachBlock(group, u"<submenu>", u"</submenu>", [&](QStringView option) {
        if (!first)
            out += kCrLf;
        out += option;
        first = false;
    });
    return out;
}

} // namespace

QString entryStateText(const QString& stateWord)
{
    if (stateWord == QStringLiteral("완료"))
        return QStringLiteral("입장완료");
    if (stateWord == QStringLiteral("완료2"))
        return QStringLiteral("계산완료");
    return stateWord;
}

QString entryPhoneText(const QString& phone)
{
    return phone.size() == 13 ? phone.right(9) : phone;
}

QString entrySeparateSeatMark(const QString& decodedTable)
{
    return decodedTable == QStringLiteral("Y") ? QStringLiteral("X") : QStringLiteral("O");
}

QString entryMenuText(const QString& decodedMenu)
{
    QString text;
    bool firstLine = true;
    forEachBlock(decodedMenu, u"<menuliner>", u"</menuliner>", [&](QStringView line) {
        const QString item = between(line, u"<mnuname>", u"</mnuname>") + QStringLiteral(" x")
            + between(line, u"<mnucount>", u"</mnucount>");
        text += (firstLine ? QString() : kCrLf) + QStringLiteral("▣") + item;
        firstLine = false;
        forEachBlock(line, u"<menuvlr>", u"</menuvlr>",
                     [&](QStringView group) { text += kCrLf + optionGroupText(group) + QStringLiteral(" "); });
    });
    return text;
}

QString entryPartySizeText(const QString& personCount)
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

QString entryRegistrationText(const QString& regdate, const QDate& today)
{
    return entryRegistrationText(regdate, today.toString(QStringLiteral("yyyy-MM-dd")));
}

QString entryRegistrationText(const QString& regdate, QStringView todayText)
{
    // Only these years were ever cut from the service's times; the order matters for a text
    // that holds more than one of them.
    QString text = regdate;
    for (const char* year : {"2019-", "2018-", "2020-", "2021-"})
        text.remove(QLatin1String(year));
    if (text.size() < 8)
        return text;
    QString datePart = text.left(text.size() == 14 ? 5 : 10);
    const QString time = text.right(8);
    if (datePart == todayText)
        return time;
    if (datePart.size() == 10)
        datePart.remove(0, 2);
    return datePart + kCrLf + time;
}

QString entryChannelText(const QString& waitname)
{
    if (waitname == QStringLiteral("웹주문"))
        return QStringLiteral("웹");
    if (waitname == QStringLiteral("현장주문"))
        return QStringLiteral("현장");
    if (waitname == QStringLiteral("수기등록"))
        return QStringLiteral("수기");
    return waitname.left(2);
}

} // namespace tn
