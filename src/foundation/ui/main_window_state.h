#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>
#include <QString>

class QWidget;

namespace tn {

// The working pages the main window opens. Windows of other folders ask the main window to
// open one of them through MainWindowState, so that no folder includes another's windows.
enum class WorkPage
{
    웨이팅,        // the waiting board
    설정_웨이팅,   // waiting settings
    메뉴설정,      // menu catalogue editor
    포인트쿠폰,    // points and coupons
    통계,          // visit statistics
    승인리스트,    // staff-app approvals
    문자내역,      // sent-message history
};

enum class PageShow
{
    MdiChild, // modeless inside the main window, brought to the front
    Modal,    // a dialog that returns when the user closes it
};

// What other windows read and write of the main window: its two switches, the current-work
// label, the top information panels, its picture lists and the window they dim while one of
// their dialogs is open. The main window registers itself as the current one.
class MainWindowState
{
public:
    virtual ~MainWindowState();

    // The window given to SetWindowAlpha.
    virtual QWidget* window() = 0;

    // The Tag of cmdRefresh / cmdAlarm is "On".
    virtual bool refreshOn() const = 0;
    virtual bool alarmOn() const = 0;

    // The caption of lbl현재작업.
    virtual QString currentWork() const = 0;
    virtual void setCurrentWork(const QString& text) = 0;

    // TopInfo(index): caption, text colour and display style (0 plain, 3 raised).
    virtual void setTopInfo(int index, const QString& text, const QColor& colour, int style) = 0;

    // Pictures of the image lists ImgBtn3 and imgGlobal by 1-based position (null when absent).
    virtual QPixmap imgBtn3(int position) const = 0;
    virtual QPixmap imgGlobal(int position) const = 0;

    // Opens one of the working pages as the caller asks (its first-activation flag set).
    virtual void openWorkPage(WorkPage page, PageShow how) = 0;

    // Where the bar holding the controls that end the program or the session (종료, 로그아웃)
    // lies on the screen; empty while none is shown. The windows laid over the main window
    // leave it uncovered (leaveEndControlsClear).
    virtual QRect endControlsArea() const { return {}; }

    // The local history could not be read: prepare it again, as top button 4 does once agreed,
    // and open the statistics once it is ready.
    virtual void prepareHistoryAgain() {}

    // The registered main window; nullptr before it exists (windows then skip what they
    // would have done to it).
    static MainWindowState* current();
    static void setCurrent(MainWindowState* state);
};

// Shorthands for windows that also run without a main window (in their own tests, say): they
// do nothing, or answer "off", when none is registered.
QWidget* mainWindowToDim();
bool mainRefreshOn();
bool mainAlarmOn();
void setMainCurrentWork(const QString& text);
void setMainTopInfo(int index, const QString& text, const QColor& colour, int style);

} // namespace tn
