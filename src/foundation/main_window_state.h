#pragma once

// What other windows read or write of the main window without including it: its refresh and
// alarm switches, the caption of its current-work label and the window that a dialog dims.
// The main window sets the switches and installs its handlers; the other windows only call.

#include <QString>

#include <functional>

class QWidget;

namespace tn {

class MainWindowState
{
public:
    // The Tag "On" of the refresh and alarm switches.
    bool refreshOn() const { return m_refreshOn; }
    void setRefreshOn(bool on) { m_refreshOn = on; }
    bool alarmOn() const { return m_alarmOn; }
    void setAlarmOn(bool on) { m_alarmOn = on; }

    // The caption of the current-work label.
    QString currentWork() const { return m_currentWork; }
    void setCurrentWork(const QString& text)
    {
        m_currentWork = text;
        if (m_onCurrentWork)
            m_onCurrentWork(text);
    }
    void setCurrentWorkHandler(std::function<void(const QString&)> handler) { m_onCurrentWork = std::move(handler); }

    // The window SetWindowAlpha dims while a dialog is open; null when there is none. The main
    // window sets it when it is created and clears it before it is destroyed.
    QWidget* dimmableWindow() const { return m_dimmable; }
    void setDimmableWindow(QWidget* window) { m_dimmable = window; }

private:
    bool m_refreshOn = false;
    bool m_alarmOn = false;
    QString m_currentWork;
    std::function<void(const QString&)> m_onCurrentWork;
    QWidget* m_dimmable = nullptr;
};

inline MainWindowState gMainWindow;

} // namespace tn
