/*
 * Turns the service's menu answer into the session's table of fixed-width text rows. Read_메뉴 posts
 * the request and, once the answer counts as a loaded list, hands its bytes to readMenuAnswer,
 * which fills the cells of a row by the tag table and rewrites its option group cells with
 * OptionGroupText. Cells are addressed by number alone, so the tag array and MenuCol have to stay
 * in step. The table is built aside and then assigned to the session in one step.
 */
#include "foundation/tables/menu_table.h"

#include "foundation/error_report.h"
#include "foundation/service/field_encoding.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "foundation/session/shop_session.h"
#include "foundation/text/text_helpers.h"

#include <exception>

namespace tn {

namespace {

const QString kModule = QStringLiteral("lib_MenuAdd");
const QString kChannel = QStringLiteral("_WinHttp_3");
const QString kNoCategory = QStringLiteral("분류없음");

// The trimmed text between open and close, "" when either tag is missing.
QString innerText(QStringView text, QStringView open, QStringView close)
{
    const auto value = textBetween(text, open, close, MissingClose::NoValue);
    return value ? value->trimmed().toString() : QString();
}

// Kitchen printers are always three names joined by ";"; anything else means none were set.
QString normalisedPrintText(const QString& printText)
{
    // Two separators mean three names, blank ones included: "A;;" stays as it is, while "A;B" and
    // the empty text both become ";;".
    return printText.count(QLatin1Char(';')) == 2 ? printText : QStringLiteral(";;");
}

} // namespace

const std::array<QByteArrayView, kMenuColumnCount>& menuAnswerTags()
{
    // Index i names the tag that fills cell i, so a tag inserted or moved here shifts the later
    // columns against MenuCol.
    static constexpr std::array<QByteArrayView, kMenuColumnCount> tags = {
        "num", "title", "price", "category",
        "type", "menumin", "discountt", "saving",
        "round", "add1", "add2", "add3",
        "add4", "add5", "maxYN", "maxCount",
        "soldoutYN", "SOregdate1", "SOregdate2",
        "infotext1", "infotext2", "soldoutYN",
        "soldoutTO", "soldoutZZim", "soldoutWait",
        "soldoutDelivery", "SOregdate1", "SOregdate1num",
        "SOregdate1num2", "SOregdate2", "SOregdate2num",
        "SOregdate2num2", "printtext", "hallcheck",
        "TOMenuYN", "ZZimMenuYN", "WaitMenuYN",
        "DeliveryMenuYN", "taxcheck", "poscategorynumber",
        "positemnumber", "QRMenuYN", "soldoutQR",
    };
    return tags;
}

// Example: flag "Y", title "Size", minimum "1" and one option "Large" at "500" give
// "Y◈Size◈1◈Large◈500". Flag, minimum and prices are taken as sent; title and option names are
// unescaped.
QString OptionGroupText(const QString& optionGroupXml)
{
    const QStringView group(optionGroupXml);
    if (innerText(group, u"<yn>", u"</yn>").isEmpty())
        return {};
    const QString required = innerText(group, u"<nooption>", u"</nooption>");
    // The title travels escaped inside the group, as the option names do.
    const QString title = VlmDecodeAA(innerText(group, u"<field>", u"</field>"));
    const QString minimum = innerText(group, u"<mincount>", u"</mincount>");

    const qsizetype first = group.indexOf(u"<subtitle>");
    if (first < 0)
        return {};
    // The options run from the first <subtitle> up to the last </subprice>; each piece after a
    // <subtitle> holds one name and its price (the last piece has lost its closing tag).
    const qsizetype last = group.lastIndexOf(u"</subprice>");
    // Without a "</subprice>" last is -1, and one standing before the first option is no use
    // either: in both cases the options run to the end of the group.
    const QStringView options = last > first ? group.mid(first, last - first) : group.mid(first);
    const QString sep = QStringLiteral("◈");
    QStringList fields;
    const QList<QStringView> pieces = options.split(u"<subtitle>");
    // The text starts with "<subtitle>", so piece 0 is the empty text before it and the options
    // begin at 1.
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QStringView piece = pieces[i];
        const qsizetype nameEnd = piece.indexOf(u"</subtitle>");
        const QString name = VlmDecodeAA((nameEnd < 0 ? piece : piece.left(nameEnd)).toString());
        QString price;
        const QStringView priceOpen = u"<subprice>";
        const qsizetype priceStart = piece.indexOf(priceOpen);
        if (priceStart >= 0) {
            const QStringView rest = piece.mid(priceStart + priceOpen.size());
            const qsizetype priceEnd = rest.indexOf(u"</subprice>");
            price = (priceEnd < 0 ? rest : rest.left(priceEnd)).toString();
        }
        // Name and price go in together, with "" for a missing price, so the pairs after the
        // minimum stay aligned.
        fields << name << price;
    }
    if (fields.isEmpty())
        return {};
    return required + sep + title + sep + minimum + sep + fields.join(sep);
}

MenuTable readMenuAnswer(QByteArrayView answer)
{
    Utf8RecordReader records(answer, u"<menuvlr>", u"</menuvlr>");
    const int n = records.count();
    // The table gets its full size here, and table[++row] below relies on count() being no smaller
    // than the number of records next() hands out. With three records of which the second is
    // skipped, rows 0 and 1 are filled and row 2 stays empty.
    MenuTable table(n > 0 ? n : 0);
    const auto& tags = menuAnswerTags();
    int row = -1;
    Utf8Tokens tokens;
    while (auto record = records.next()) {
        tokens.reset(*record);
        MenuRecord values;
        // Field separators leave the service's text here, before OptionGroupText puts its own "◈"
        // between the fields of a group.
        for (int col = 0; col < kMenuColumnCount; ++col)
            values[col] = withoutFieldSep(tokens.text(tags[col]));
        values[MenuCol::PrintText] = normalisedPrintText(values[MenuCol::PrintText]);
        for (int col : {MenuCol::Title, MenuCol::Category, MenuCol::InfoText1, MenuCol::InfoText2})
            values[col] = VlmDecodeAA(values[col]);
        // The category arrives escaped, so this comparison works only after the decoding above.
        if (values[MenuCol::Category] == kNoCategory)
            continue;
        // Until this step the cells Add1 to Add5 (9 to 13) hold the wire form of their groups.
        for (int col = MenuCol::Add1; col <= MenuCol::Add5; ++col)
            values[col] = OptionGroupText(values[col]);
        table[++row] = values;
    }
    return table;
}

Loaded<void> Read_메뉴(ShopSession& session, const QString& category)
{
    const QString procedure = QStringLiteral("Read_메뉴");
    try {
        FormBody body = FormBody::withLogin(session.login());
        body.add(QStringLiteral("category"), category);
        const ServiceAnswer answer = postAndLogList(session.login(), procedure, QStringLiteral("/Admin/menuloading1.php"), body, kChannel);
        // A list: a category without items answers without any "<menuvlr>" (the empty text): a
        // real empty table.
        if (const Loaded<void> came = answer.listLoaded({u"<menuvlr>"}); !came)
            return notLoaded(procedure, came.error());
        // The right side is finished before the assignment, so an exception while reading leaves
        // the session's table untouched.
        session.메뉴목록 = readMenuAnswer(answer.bytes);
        return {};
    } catch (const std::exception& error) {
        logException(kModule, procedure, 0, error);
        return std::unexpected(QString::fromLocal8Bit(error.what()));
    }
}

// Numbers are compared as text, so "07" does not find "7". An empty num finds the first row with
// an empty number, which can be one of the blank rows at the end of the table.
int menuRowOf(const MenuTable& menu, const QString& num)
{
    for (int row = 0; row < menu.size(); ++row) {
        if (menu[row][MenuCol::Num] == num)
            return row;
    }
    return -1;
}

} // namespace tn
