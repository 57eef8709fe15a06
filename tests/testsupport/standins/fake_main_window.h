#pragma once

#include "foundation/ui/main_window_state.h"

#include <QList>
#include <QPair>

namespace tn::test {

// Stands in for the main window in tests of pages that read its switches and labels. It
// registers itself as the current main window while it lives.
class FakeMainWindow : public MainWindowState
{
public:
    struct TopInfoCall
    {
        int index = 0;
        QString text;
        QColor colour;
        int style = 0;
    };

    FakeMainWindow() { setCurrent(this); }
    ~FakeMainWindow() override { setCurrent(nullptr); }

    QWidget* window() override { return dim; }
    bool refreshOn() const override { return refresh; }
    bool alarmOn() const override { return alarm; }
    QString currentWork() const override { return work; }
    void setCurrentWork(const QString& text) override { work = text; }
    void setTopInfo(int index, const QString& text, const QColor& colour, int style) override
    {
        topInfo.append({index, text, colour, style});
    }
    QPixmap imgBtn3(int) const override { return {}; }
    QPixmap imgGlobal(int) const override { return {}; }
    void openWorkPage(WorkPage page, PageShow how) override { opened.append({page, how}); }
    void prepareHistoryAgain() override { ++preparations; }

    QWidget* dim = nullptr;
    bool refresh = false;
    bool alarm = false;
    QString work;
    QList<TopInfoCall> topInfo;
    QList<QPair<WorkPage, PageShow>> opened;
    int preparations = 0;
};

} // namespace tn::test
