#pragma once

// The empty dialog a catalogue page under test opens in place of a dialog of another folder
// (see catalogue_dialogs.h): it is handed what the real one receives, so the page's steps around
// it behave as with the real one, and shows the test what it was handed.

#include "menu_catalogue/catalogue_dialogs.h"

#include <QDialog>

#include <array>

namespace tn::catalogue {

class CatalogueDialogStandIn : public QDialog
{
public:
    CatalogueDialogStandIn(const QString& windowName, QWidget* parent);
    ~CatalogueDialogStandIn() override;

    void armFirstActivation() { m_armed = true; }
    bool firstActivationArmed() const { return m_armed; }
    void setGroups(const std::array<QString, 5>& groups) { m_groups = groups; }
    const std::array<QString, 5>& groups() const { return m_groups; }
    void setCategory(const QString& category) { m_category = category; }
    const QString& category() const { return m_category; }

private:
    bool m_armed = false;
    std::array<QString, 5> m_groups;
    QString m_category;
};

} // namespace tn::catalogue

namespace tn::test {

// The catalogue page's creators of the category editor, the option group editor and the item
// order as stand-ins with the values the real dialogs receive; the category printers stay
// unwired.
catalogue::CatalogueDialogs catalogueStandIns();

} // namespace tn::test
