#include "foundation/ui/wait_look_gui.h"

#include "foundation/guarded_wait.h"
#include "foundation/ui/window_helpers_gui.h"
#include "foundation/working_windows.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace tn {

namespace {

// The window drawn shut, and what it showed before.
struct ShutWindow
{
    std::vector<QPointer<QWidget>> shut;
    QPointer<QWidget> focus;
    int cursor = -1;
    int selectionStart = -1;
    int selectionLength = 0;
    QPointer<WaitPicture> picture;
};

ShutWindow& shutWindow()
{
    static ShutWindow shown;
    return shown;
}

// A control the user presses or types into; a label or panel pressed as a button shows the
// pointing hand.
bool takesInput(const QWidget* widget)
{
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractSlider*>(widget)
        || qobject_cast<const QTabBar*>(widget))
        return true;
    return widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor;
}

bool holdsAllowed(const QWidget* widget)
{
    const QList<QObject*> inside = widget->findChildren<QObject*>();
    return std::ranges::any_of(inside, [](const QObject* child) { return allowedDuringWait(child); });
}

// The shown, enabled controls of parent that the wait refuses, the windows over it left out.
void collectRefused(QWidget* parent, std::vector<QWidget*>& refused)
{
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || !widget->isVisible() || !widget->isEnabled()
            || allowedDuringWait(widget))
            continue;
        if (takesInput(widget) && !holdsAllowed(widget))
            refused.push_back(widget);
        else
            collectRefused(widget, refused);
    }
}

// The wait picture nearest the control: one of the control's parents holds it.
WaitPicture* nearestPicture(QWidget* from, QWidget* window)
{
    for (QWidget* level = from; level; level = level->parentWidget()) {
        for (QObject* child : level->children()) {
            auto* picture = dynamic_cast<WaitPicture*>(child);
            if (picture && picture->showsAnyWait())
                return picture;
        }
        if (level == window)
            break;
    }
    return nullptr;
}

// The picture is in front where it stands in the window: a page behind the one shown (the
// board's own picture over its refresh, under the statistics page) turns where nobody sees it.
// A picture that lets the presses through to the controls under it (the board's and the
// detail's, over their re-reads) is passed over by childAt: a control of its own page then
// stands at its middle.
bool seenInWindow(QWidget* picture, QWidget* window)
{
    const QWidget* at = window->childAt(picture->mapTo(window, picture->rect().center()));
    if (at && picture->testAttribute(Qt::WA_TransparentForMouseEvents) && picture->parentWidget())
        return at == picture->parentWidget() || picture->parentWidget()->isAncestorOf(at);
    return at && (at == picture || picture->isAncestorOf(at));
}

// The window the user works in: the one in front (a window just opened may not be active yet),
// or the pressed control's own. A box over it is no window of the wait.
QWidget* workingWindow(QWidget* pressed)
{
    QWidget* working = qobject_cast<QWidget*>(frontWorkingWindow());
    for (QWidget* candidate : {QApplication::activeModalWidget(), working, QApplication::activeWindow()}) {
        if (candidate && candidate->isVisible() && !allowedDuringWait(candidate))
            return candidate;
    }
    return pressed ? pressed->window() : nullptr;
}

void showShut(QObject* pressedObject)
{
    ShutWindow& shown = shutWindow();
    auto* pressed = qobject_cast<QWidget*>(pressedObject);
    QWidget* window = workingWindow(pressed);
    if (!window)
        return;
    std::vector<QWidget*> refused;
    collectRefused(window, refused);
    // The focused control goes last, quietly: disabling it moves the focus on, which a text
    // field takes as the end of its editing.
    QWidget* focus = window->focusWidget();
    shown.focus = focus;
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
        shown.cursor = edit->cursorPosition();
        shown.selectionStart = edit->selectionStart();
        shown.selectionLength = edit->selectedText().size();
    } else {
        shown.cursor = -1;
        shown.selectionStart = -1;
    }
    QWidget* focusedControl = nullptr;
    for (QWidget* control : refused) {
        if (focus && (control == focus || control->isAncestorOf(focus))) {
            focusedControl = control;
            continue;
        }
        control->setEnabled(false);
        shown.shut.emplace_back(control);
    }
    if (focusedControl) {
        const QSignalBlocker quiet(focusedControl);
        const QSignalBlocker quietFocus(focus);
        focusedControl->setEnabled(false);
        shown.shut.emplace_back(focusedControl);
    }
    // WaitPicture is no meta-object of its own: its labels are told apart by their type.
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    const bool turning = std::ranges::any_of(labels, [window](QLabel* label) {
        return dynamic_cast<const WaitPicture*>(label) && label->isVisible() && seenInWindow(label, window);
    });
    if (!turning) {
        QWidget* from = pressed && pressed->window() == window ? pressed : focus;
        if (WaitPicture* picture = nearestPicture(from ? from : window, window)) {
            showWaitPicture(picture, true);
            shown.picture = picture;
        }
    }
}

void endShut()
{
    ShutWindow& shown = shutWindow();
    if (shown.picture && shown.picture->isVisible())
        showWaitPicture(shown.picture, false);
    shown.picture = nullptr;
    for (const QPointer<QWidget>& control : shown.shut) {
        if (control)
            control->setEnabled(true);
    }
    shown.shut.clear();
    if (QWidget* focus = shown.focus; focus && focus->isEnabled() && focus->isVisible()
                                      && focus->window()->focusWidget() != focus) {
        const QSignalBlocker quiet(focus);
        focus->setFocus(Qt::OtherFocusReason);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(shown.focus.data()); edit && shown.cursor >= 0) {
        const QSignalBlocker quiet(edit);
        if (shown.selectionStart >= 0 && shown.selectionLength > 0)
            edit->setSelection(shown.selectionStart, shown.selectionLength);
        else
            edit->setCursorPosition(shown.cursor);
    }
    shown.focus = nullptr;
}

} // namespace

void installWaitLook()
{
    static bool installed = false;
    if (installed || !QApplication::instance())
        return;
    installed = true;
    setWaitLook({.shown = showShut, .ended = endShut});
}

} // namespace tn
