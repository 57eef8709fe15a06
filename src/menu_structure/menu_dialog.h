#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace tn {
class FirstPaintGate;
class WaitPicture;
}

namespace tn::structure {

// The frame the dialogs of the catalogue page share: captionless, made afresh for every opening
// and loaded (Form_Load) at its first showing, so that the inputs the opener set are read then.
// Form_Activate runs on every activation and once after the showing, also where the platform
// sends no activation (offscreen); it loads the window once its opener armed the first
// activation.
class MenuDialog : public QDialog
{
public:
    MenuDialog(const QString& name, const QString& title, QWidget* parent);
    ~MenuDialog() override;

    // Set by the opener before showing: the next activation is the first and loads the window.
    void armFirstActivation() { 첫활성화 = true; }

    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;
    virtual void CMD_Click(int index) = 0;
    virtual void CMD_MouseDown(int) {}
    virtual void CMD_MouseUp(int) {}
    virtual void CMD_DblClick(int) {}
    virtual void lblTerminate_Click() { reject(); }

protected:
    // The start of Form_Activate: true, once, at the first activation after the opener armed
    // it (logged as takeFirstActivation logs it under window's name).
    bool takeFirstActivation(const QString& window);

    // Centred on the main window, below pixels lower.
    void centreOnMainWindow(int below);

    // Button index of the CMD array ("CMD" + index): it takes no focus and is never the default;
    // a click runs CMD_Click, a press and a release CMD_MouseDown and CMD_MouseUp, and a double
    // click CMD_DblClick instead of a second press. *outline receives its outline shape SHP, a
    // child of the button that lets the mouse through.
    QPushButton* makeButton(int index, const QString& caption, const QRect& place, const QFont& font, QFrame** outline);
    // The close mark lblTerminate: a click on it runs lblTerminate_Click.
    void makeCloseMark(const QRect& place);
    // picWait holding imgWait, hidden.
    void makeWaitPicture();
    WaitPicture* waitPicture() const;
    // The window's background: the skin picture of that name when the skin has it, otherwise the
    // built-in picture, which looks the same: a blue title band band pixels high with the close
    // mark in white, over a light ground. The title itself is always the window's own label.
    void readBackground(const QString& skinName, int band);

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool 첫활성화 = false;
    // The close mark and the wait picture every one of these dialogs has.
    QLabel* lblTerminate = nullptr;
    WaitPicture* picWait = nullptr;
    QLabel* imgWait = nullptr;

    bool m_loaded = false;
    FirstPaintGate* m_firstPaint = nullptr;
};

} // namespace tn::structure
