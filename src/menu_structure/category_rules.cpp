/*
 * Decides, without a window, whether a category change may be sent, which list row becomes current
 * and how rates and the fold flag are written. The checks and rowOfName compare names through
 * sameCategoryName, so they agree on what a duplicate is. Rows are reported counting from 1, with
 * 0 for none.
 */
#include "menu_structure/category_rules.h"

#include "foundation/text/conversions.h"
#include "foundation/text/text_helpers.h"

namespace tn::structure {

namespace {

const QString kEmptyName = QStringLiteral("[분류명]을 정확히 넣어 주십시오!");
const QString kDuplicate = QStringLiteral("[분류명]이 이미 있습니다!");

// Works on its own copy; both sides of a comparison go through it, so "A&B" equals "A＆B" whichever
// was typed.
QString listedForm(QString name)
{
    return name.replace(QLatin1Char('&'), QChar(0xFF06));
}

} // namespace

bool sameCategoryName(const QString& a, const QString& b)
{
    return listedForm(a) == listedForm(b);
}

// With three rows, a duplicate of the second gives stoppedAt 2 and a pass gives 3.
CategoryCheck checkRegister(const ListedCategories& rows, const QString& typed)
{
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return {kEmptyName, MsgIcon::Information, 0};
    for (int i = 0; i < rows.size(); ++i) {
        if (sameCategoryName(rows[i].name, name))
            return {kDuplicate, MsgIcon::Critical, i + 1};
    }
    return {QString(), MsgIcon::None, int(rows.size())};
}

CategoryCheck checkModify(const ListedCategories& rows, const QString& typed, const QString& loadedName,
                          const QString& loadedNumber)
{
    if (loadedName.trimmed().isEmpty())
        return {QStringLiteral("먼저 '수정'할 분류명을 선택하세요!"), MsgIcon::Information, 0};
    const QString name = typed.trimmed();
    if (name.isEmpty())
        return {kEmptyName, MsgIcon::Information, 0};
    // Numbers are compared as integers, not as text.
    const int own = CLngEx(loadedNumber);
    for (int i = 0; i < rows.size(); ++i) {
        if (sameCategoryName(rows[i].name, name) && CLngEx(rows[i].number) != own)
            return {kDuplicate, MsgIcon::Critical, i + 1};
    }
    return {QString(), MsgIcon::None, int(rows.size())};
}

CategoryCheck checkDelete(const QString& loadedName)
{
    if (loadedName.trimmed().isEmpty())
        return {QStringLiteral("먼저 '삭제'할 분류명을 선택하세요!"), MsgIcon::Information, 0};
    return {};
}

int rowOfName(const ListedCategories& rows, const QString& name)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (sameCategoryName(rows[i].name, name))
            return i + 1;
    }
    return rows.isEmpty() ? 0 : 1;
}

int previousRow(int current, int rowCount)
{
    if (rowCount < 1)
        return current;
    return current > 1 ? current - 1 : rowCount;
}

// The header row counts as row 1, so from 0 with 5 rows this gives 2.
int nextRow(int current, int rowCount)
{
    if (rowCount < 1)
        return current;
    const int from = current < 1 ? 1 : current;
    return from < rowCount ? from + 1 : 1;
}

QString rateText(const QString& typed)
{
    const double rate = CDblNz(typed);
    if (rate == 0.0)
        return QStringLiteral("0");
    // Fixed notation: the service gets "100000000000000000000", never "1e+20".
    QString text = QString::number(rate, 'f', 15);
    // 2.5 arrives as "2.500000000000000" and ends as "2.5". For 100 the loop stops at the point,
    // which goes next, leaving "100".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// Inverted: the flag says folded, the argument unfolded.
QString foldFlag(bool unfolded)
{
    return yesNo(!unfolded);
}

} // namespace tn::structure
