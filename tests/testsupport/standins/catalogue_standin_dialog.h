#pragma once

// The empty dialog a catalogue page under test opens in place of a dialog of another folder
// (see catalogue_dialogs.h): it carries the public values the real one receives, so the page's
// steps around it behave as with the real one.

#include "menu_catalogue/catalogue_dialogs.h"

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

namespace tn::test {

// The catalogue page's creators of the category editor, the option group editor and the item
// order as stand-ins with the values the real dialogs receive; the category printers stay
// unwired.
catalogue::CatalogueDialogs catalogueStandIns();

} // namespace tn::test
