#pragma once

// The empty dialog the catalogue page opens for a dialog that is not wired in (see
// catalogue_dialogs.h): it carries the public values the real one receives, so the page's
// steps around it behave as with the real one.

#include <QDialog>

#include <array>

namespace tn::catalogue {

class CatalogueDialogStandIn : public QDialog
{
public:
    CatalogueDialogStandIn(const QString& windowName, QWidget* parent);
    ~CatalogueDialogStandIn() override;

    bool 첫활성화 = false;
    std::array<QString, 5> 옵션그룹;
    QString 순서변경대분류;
};

} // namespace tn::catalogue
