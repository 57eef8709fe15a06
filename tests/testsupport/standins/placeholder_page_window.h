#pragma once

#include "foundation/ui/main_window_state.h"
#include "shell/page_factory_gui.h"

#include <QDialog>
#include <QString>
#include <QWidget>

namespace tn {

// Stand-ins for the working windows in tests of the main window: an empty page that carries the
// window's name and caption, shown as the real one is, and what its opener armed and named.
class PlaceholderPage : public QWidget
{
public:
    PlaceholderPage(const QString& className, const QString& caption, QWidget* parent);
    ~PlaceholderPage() override;

    // Armed by the opener, as the real window's first activation is; taken as its activation
    // takes it.
    void armFirstActivation() { m_firstActivationArmed = true; }
    bool firstActivationArmed() const { return m_firstActivationArmed; }
    void takeFirstActivation() { m_firstActivationArmed = false; }
    // The kind of statistics its opener names (the statistics page's).
    void setStatisticsKind(const QString& kind) { m_statisticsKind = kind; }
    QString statisticsKind() const { return m_statisticsKind; }

private:
    bool m_firstActivationArmed = false;
    QString m_statisticsKind;
};

class PlaceholderDialog : public QDialog
{
public:
    PlaceholderDialog(const QString& className, const QString& caption, QWidget* parent);
    ~PlaceholderDialog() override;

    // Armed by the opener, as the real window's first activation is; taken as its activation
    // takes it.
    void armFirstActivation() { m_firstActivationArmed = true; }
    bool firstActivationArmed() const { return m_firstActivationArmed; }
    void takeFirstActivation() { m_firstActivationArmed = false; }

private:
    bool m_firstActivationArmed = false;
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
