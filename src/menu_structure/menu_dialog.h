#pragma once

#include <QDialog>

namespace tn::structure {

// The frame the dialogs of the catalogue page share: captionless, made afresh for every opening
// and loaded (Form_Load) at its first showing, so that the inputs the opener set are read then.
// Form_Activate runs on every activation and once after the showing, also where the platform
// sends no activation (offscreen); it loads the window while 첫활성화 is set.
class MenuDialog : public QDialog
{
public:
    MenuDialog(const QString& name, const QString& title, QWidget* parent);
    ~MenuDialog() override;

    bool 첫활성화 = false;

    virtual void Form_Load() = 0;
    virtual void Form_Activate() = 0;

protected:
    // Centred on the main window, below pixels lower.
    void centreOnMainWindow(int below);

    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool m_loaded = false;
};

} // namespace tn::structure
