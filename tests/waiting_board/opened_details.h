#pragma once

// The entry detail window as the board opens it, replaced in the given creators by a dialog
// that closes at once and notes the entry number it was opened for.

#include "waiting_board/board_dialogs.h"

#include <QDialog>
#include <QList>
#include <QTimer>

namespace tn::test {

inline void noteOpenedDetails(board::BoardDialogs& dialogs, QList<int>& opened)
{
    dialogs.createDetail = [&opened](ShopSession&, QWidget* parent, const board::PartySizeUse&, int number,
                                       const QString&) -> QDialog* {
        opened << number;
        auto* dialog = new QDialog(parent);
        QTimer::singleShot(0, dialog, &QDialog::reject);
        return dialog;
    };
}

} // namespace tn::test
