#pragma once

#include <QDialog>

class QLabel;

namespace tn {
class FirstPaintGate;
}

namespace tn::settings {

// The frame the modal windows of this folder share: a fixed size, centred on the main window
// with rounded corners, a close label, and Form_Activate on every activation (also where the
// platform sends none, as offscreen), which loads the window while 첫활성화 is set.
class RoundedDialog : public QDialog
{
public:
    RoundedDialog(const QString& name, const QSize& size, QWidget* parent);
    ~RoundedDialog() override;

    // The opener asks for the loads of the next activation.
    void armFirstActivation() { 첫활성화 = true; }
    virtual void Form_Activate() = 0;

protected:
    // Every activation repaints the window and logs "  [" + name + "→Form_Activate] Enter" on
    // the one that finds 첫활성화 set (which it clears; true is returned) or "] Quit" on others.
    bool takeFirstActivation();

    // The title label and the close label in the top-right corner.
    void makeTitle(const QString& text, const QRect& geometry, int pointSize);
    void makeCloseLabel();

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool 첫활성화 = false;
    QLabel* lblTitle = nullptr;
    QLabel* lblTerminate = nullptr;

    FirstPaintGate* m_firstPaint = nullptr;
};

} // namespace tn::settings
