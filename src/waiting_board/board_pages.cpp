#include "waiting_board/board_pages.h"

#include <QStringList>

namespace tn::board {

int previousPageIndex(int selected, int count)
{
    return selected <= 0 ? count - 1 : selected - 1;
}

int nextPageIndex(int selected, int count)
{
    return selected >= count - 1 ? 0 : selected + 1;
}

QString menuTipText(const QString& menuText)
{
    const QStringList pieces = menuText.split(QStringLiteral(" ▣"));
    QString tip = pieces.first();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        tip += QStringLiteral("\r\n▣") + pieces[i];
    return tip;
}

} // namespace tn::board
