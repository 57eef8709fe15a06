#pragma once

#include <QDialog>

namespace tn::pad {

// Stands in for an item dialog that is not built yet: it carries the value the dialog would
// receive (메뉴행) and says which dialog it stands for, so the pad's road around it runs as with
// the real one. It adds nothing to the order.
class ItemDialogStandIn : public QDialog
{
public:
    ItemDialogStandIn(const QString& windowName, const QString& menuRow, QWidget* parent);

    QString 메뉴행;
};

} // namespace tn::pad
