/*
 * Pure display rules: a colour from a state's text, wrap-around stepping through a combo, and line
 * breaks for a menu tip. They may be called in any order, as nothing but constant word lists is
 * kept.
 */
#include "waiting_board/board_pages.h"

#include <QStringList>

namespace tn::board {

QColor stateColour(const QString& stateText)
{
    static const QString called[] = {QStringLiteral("호출"), QStringLiteral("입장완료"), QStringLiteral("계산완료")};
    static const QString gone[] = {QStringLiteral("취소"), QStringLiteral("noshow")};
    for (const QString& state : called)
        if (stateText == state)
            return QColor(255, 0, 0);
    for (const QString& state : gone)
        if (stateText == state)
            return QColor(110, 110, 110); // grey, and still read at a glance on white
    return QColor(0, 141, 238);
}

int previousPageIndex(int selected, int count)
{
    return selected <= 0 ? count - 1 : selected - 1;
}

// With 3 items, index 1 goes to 2 and index 2 back to 0.
int nextPageIndex(int selected, int count)
{
    return selected >= count - 1 ? 0 : selected + 1;
}

// A text without " ▣" splits into one piece and comes back unchanged.
QString menuTipText(const QString& menuText)
{
    const QStringList pieces = menuText.split(QStringLiteral(" ▣"));
    QString tip = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        tip += QStringLiteral("\r\n▣") + pieces[i];
    return tip;
}

} // namespace tn::board
