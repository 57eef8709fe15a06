#pragma once

// What other windows read or write of the main window without including it: its refresh and
// alarm switches, the caption of its current-work label and the window that a dialog dims.
// The main window sets the switches and installs its handlers; the other windows only call.

#include <QColor>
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

    // The top panel TopInfo(0) with the number of waiting parties, written by the waiting board:
    // its caption, text colour and display style (0: nobody waits, 3: someone does).
    struct TopInfo
    {
        QString caption;
        QColor colour;
        int displayStyle = 0;
    };
    TopInfo waitingInfo() const { return m_waitingInfo; }
    void setWaitingInfo(const TopInfo& info)
    {
        m_waitingInfo = info;
        if (m_onWaitingInfo)
            m_onWaitingInfo(info);
    }
    void setWaitingInfoHandler(std::function<void(const TopInfo&)> handler) { m_onWaitingInfo = std::move(handler); }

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
    TopInfo m_waitingInfo;
    std::function<void(const TopInfo&)> m_onWaitingInfo;
};

inline MainWindowState gMainWindow;

} // namespace tn
