#pragma once

#include "foundation/ui/main_window_state.h"
#include "shell/page_factory_gui.h"

#include <QDialog>
#include <QString>
#include <QWidget>

namespace tn {

// Stand-ins for the working windows in tests of the main window: an empty page that carries the
// window's name and caption, shown as the real one is. Its first-activation flag records what
// the opener armed (armFirstActivation, as on the real windows), for the test to read.
class PlaceholderPage : public QWidget
{
public:
    PlaceholderPage(const QString& className, const QString& caption, QWidget* parent);
    ~PlaceholderPage() override;

    void armFirstActivation() { 첫활성화 = true; }

    bool 첫활성화 = false;
    QString 통계구분;
};

class PlaceholderDialog : public QDialog
{
public:
    PlaceholderDialog(const QString& className, const QString& caption, QWidget* parent);
    ~PlaceholderDialog() override;

    void armFirstActivation() { 첫활성화 = true; }

    bool 첫활성화 = false;
};

} // namespace tn

namespace tn::test {

// The main window's entry of page as a placeholder with the page's name and caption: a
// PlaceholderDialog for the modal pages, a PlaceholderPage for the others (the statistics' with
// 통계구분 "웨이팅").
PageEntry placeholderFor(WorkPage page);

// Sets every page's entry to its placeholder.
void usePlaceholderPages();

} // namespace tn::test
