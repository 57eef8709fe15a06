#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include <functional>
#include <iterator>
#include <optional>
#include <ranges>

class QAbstractButton;
class QComboBox;
class QDateEdit;
class QMovie;
class QPainter;
class QPlainTextEdit;
class QWidget;

namespace tn {

// Rounded corners: the window's shape becomes a rounded rectangle with corner x corner ellipses.
void FormRound(QWidget* window, double corner);

// The opacity (0..255) SetWindowAlpha gives a percentage: (100 - percent) / 100 * 255, halves to
// even (50 gives 128). Returns 0 when applicable, 1 when outside 0..255, 2 when the percentage is
// beyond a 16-bit number.
int windowAlphaFor(int percent, int* opacity);

// Makes the window half transparent while a dialog is open (50) and opaque again (0).
int SetWindowAlpha(QWidget* window, int percent);

// Covers the picture's window with a darkened snapshot of what it shows: every channel of every
// pixel scaled by colour's (RGB 128,128,128 when colour is 0 or invalid), drawn at (x, y) of the
// picture.
void CopyForegroundWindow(QLabel* picture, QColor colour = {}, int x = 0, int y = 0);

// A dialog's background: the skin picture of that name ("\\0412a.gif") stretched over the
// window; when the skin lacks it, the window's built-in picture, or white without one. True
// when the skin picture was used.
bool skinBackground(QWidget* window, const QString& name, const QPixmap& builtIn = {});

// The built-in ground of a dialog without its skin: light grey with a title band of band pixels
// at the top in colour, on which the window's own title label stands.
QPixmap titleBandPicture(const QSize& size, int band, const QColor& colour);

// A drop-down list of about rows visible items.
void ComboDisplayNo2(QWidget* window, QComboBox* combo, int rows);
// A date box that opens its calendar below it, the calendar headed as Korean writes a month:
// "2026년 12월" (Qt puts the month first, "12월 2026").
void setCalendarPopup(QDateEdit* picker);

// No part of the program adds a notification-area icon through this road; kept for the exit paths.
void TrayIconDelete(QWidget* window);

// Only "{TAB}" is ever sent: the focus moves to the next field of the focused window.
void SendKeysW10(const QString& keys, bool wait = false);

// Enter moves to the next field, as the windows of the system do, except in multi-line text
// boxes, grids and on buttons (where Enter presses the button). The filter is owned by window.
// A window that names the controls keeping Enter (keepEnter) moves on from every other one,
// grids and unnamed multi-line boxes included. The focus moves as focusNextChild() moves it, so
// a grid or a multi-line box never takes the move as a Tab of its own.
void installEnterMovesToNextField(QWidget* window);
void installEnterMovesToNextField(QWidget* window, const QList<QWidget*>& keepEnter);

// How runButtonPress logs a press and ends it.
struct ButtonPress
{
    // The module and procedure an exception of the action is logged under; the procedure and the
    // array also name the press in its log lines.
    QString module;
    QString procedure = QStringLiteral("CMD_Click");
    QString array = QStringLiteral("CMD");
    // What the window does once the action is done (or threw), before the button opens again.
    std::function<void()> after{};
    // Whether the button opens again; always when unset.
    std::function<bool()> enabledAfter{};
    // The button keeps the state the action gave it.
    bool keepsState = false;
};

// A press on one of a window's numbered buttons, as every window runs one, logged as
// "<procedure> Start <array>(n).Enabled := True|False" (a disabled button takes none, no more is
// logged) and "<procedure> NextStep"; the action run with the button shut and an exception of it
// logged, then press.after() and the button open again unless
// press.enabledAfter() says no or the button keeps its state.
void runButtonPress(QAbstractButton* button, int index, const std::function<void()>& action,
                    const ButtonPress& press);

// runButtonPress on buttons[index]; nothing for an index outside them.
template <std::ranges::random_access_range Buttons>
void runButtonPress(const Buttons& buttons, int index, const std::function<void()>& action,
                    const ButtonPress& press)
{
    if (index < 0 || index >= int(std::size(buttons)))
        return;
    runButtonPress(*std::next(std::begin(buttons), index), index, action, press);
}

// Names and places a control made in a window's code: tests and skins find it by its name.
template <typename W>
W* placed(W* widget, const QString& name, const QRect& geometry)
{
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

// A font of the family at a size in points: the forms give sizes such as 11.25 or 15.75.
QFont windowFont(const QString& family, double points);

// The colour of the widget's text (its palette's window text).
void setTextColour(QWidget* widget, const QColor& colour);

// How a placed label shows its text. What is left unset keeps what the label takes from its
// parent (font, colour).
struct LabelLook
{
    Qt::Alignment alignment = Qt::AlignCenter;
    // Plain text unless a fixed caption says otherwise: service texts never turn into rich text.
    Qt::TextFormat format = Qt::PlainText;
    std::optional<QFont> font{};
    QColor colour{};
    bool wordWrap = false;
    // A label pressed as a button shows the pointing hand.
    std::optional<Qt::CursorShape> cursor{};
    // The mouse goes through the label to what lies under it (a tile takes every touch of its parts).
    bool mouseThrough = false;
};

// A label of a window, named (an empty name leaves it unnamed) and placed.
QLabel* placedLabel(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                    const LabelLook& look = {});

// A multi-line text box of a window, named and placed; Tab moves on to the next field.
QPlainTextEdit* placedTextBox(QWidget* parent, const QString& name, const QRect& geometry);

// A drop-down list of a window holding items, the item of index selected chosen (-1: none),
// named and placed.
QComboBox* placedComboBox(QWidget* parent, const QString& name, const QStringList& items, int selected,
                          const QRect& geometry);

// An unnamed placedLabel with that alignment.
QLabel* plainLabel(QWidget* parent, const QString& text, const QRect& geometry,
                   Qt::Alignment alignment = Qt::AlignCenter);

// How a placed button looks beyond its caption.
struct ButtonLook
{
    std::optional<QFont> font{};
    // A touch button takes no focus, as the panels it stands for.
    bool takesFocus = true;
    QString styleSheet{};
};

// A push button of a window, named and placed. It is never a dialog's default button: Enter
// moves to the next field in these windows.
QPushButton* placedButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                          const ButtonLook& look = {});

// How a panel button of a window looks: a white caption on a rounded fill, the colours swapped
// while the mouse holds it, greyed while it is disabled.
struct PanelLook
{
    QFont font;
    // The fill of a button drawn by its style sheet, outlined in the same colour; such a button
    // takes focus. Without one the button is a PageButton (page blue, no focus). The two differ
    // at the rounded corners and in focus: each window keeps the one it always showed.
    std::optional<QColor> fill{};
};

// A panel button of a window, named and placed, never a dialog's default button.
QPushButton* panelButton(QWidget* parent, const QString& name, const QString& text, const QRect& geometry,
                         const PanelLook& look);

// What the mouse does on one of a window's numbered buttons, each handler given the index.
struct ButtonMouseHandlers
{
    std::function<void(int)> pressed;
    std::function<void(int)> released;
    // When set, a double click runs it in place of a second press and goes no further.
    std::function<void(int)> doubleClicked;
};

// Runs the handlers for the mouse on the button, whose own handling of the press and release
// goes on after them. The filter belongs to the button.
void installButtonMouse(QAbstractButton* button, int index, ButtonMouseHandlers handlers);

// A colour as style sheets spell it: "rgb(0, 141, 238)".
QString styleSheetRgb(const QColor& colour);

// The style sheet rule that gives a disabled push button the disabled look (disabled_look_gui.h),
// to follow a button's own rules.
QString disabledButtonRule();

// A button's picture with its shut look: every pixel as light as the disabled caption grey
// (disabled_look_gui.h) at the darkest, its transparency kept. The style's own disabled picture
// leaves a caption drawn black in the picture a near-black grey.
QIcon pictureWithShutLook(const QPixmap& picture);

// The blue of the page buttons and painted grid headers (the system's &HEE8D00).
inline constexpr QColor kPageBlue(0, 141, 238);

// A button of the statistics and the points and coupons pages: filled blue with a white
// caption, corners rounded 3 x 3, and a 3-pixel border of the same blue inside it, which shows
// only while the mouse is down on an enabled button (white fill, blue caption). A disabled
// button shows the disabled look (disabled_look_gui.h). It takes no focus, as the panels it
// stands for.
class PageButton : public QPushButton
{
public:
    PageButton(const QString& caption, QWidget* parent);
    ~PageButton() override;

    // A picture stretched over the button in place of the fill (the tab pictures).
    void setPicture(const QPixmap& picture);
    bool pressedLook() const { return m_pressed; }
    void setPressedLook(bool pressed);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_picture;
    bool m_pressed = false;
};

// A painted grid header cell of those pages: blue, the whole text white on one line, centred.
void paintPageHeaderCell(QPainter& painter, const QRect& rect, const QString& text);

// The wait picture of a window (picWait, holding imgWait): the skin's "\0106.gif", animated,
// when the skin has it, otherwise a built-in picture with a caption. Hidden until start().
class WaitPicture : public QLabel
{
public:
    WaitPicture(QWidget* parent, const QSize& size, const QString& caption);
    ~WaitPicture() override;

    QLabel* imgWait() const { return m_img; }
    // The window half of Func_ReadSkin: the skin picture when present, centred on the parent
    // window, hidden. True when the skin picture is used.
    bool readSkin();
    bool fromSkin() const { return m_movie != nullptr; }
    // In front of everything and shown while a page loads, painted at once, before the load that
    // follows starts; it turns while the load's request waits. stop() hides it again.
    void start();
    // The same for work on another thread, which leaves the window's thread to its events at
    // once: the picture is painted with the window's next paint, beside what the work's start
    // changed, and not at all when the work ends before it.
    void startWithNextPaint();
    void stop();
    // Whether the picture also turns over a press's wait that lasts (wait_look_gui.h); a
    // picture whose caption names one work of its own is kept for that work.
    bool showsAnyWait() const { return m_anyWait; }
    void keepForOwnWork() { m_anyWait = false; }

private:
    void useBuiltInPicture();

    QLabel* m_img = nullptr;
    QMovie* m_movie = nullptr;
    QString m_caption;
    bool m_anyWait = true;
};

// A window's wait picture (picWait) in front and painted before the work that follows starts
// (shown), or hidden again. Painting takes no input: no press runs inside the caller.
void showWaitPicture(QLabel* picWait, bool shown);

// showWaitPicture for a scope: shown now, hidden when the scope ends.
class WaitShown
{
public:
    explicit WaitShown(QLabel* picWait);
    ~WaitShown();
    WaitShown(const WaitShown&) = delete;
    WaitShown& operator=(const WaitShown&) = delete;

private:
    QLabel* m_picWait;
};

} // namespace tn
