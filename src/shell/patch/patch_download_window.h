#pragma once

#include "shell/patch/patch_download.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace tn {

// The small window that downloads a newer installer for the shop storeName: opened modally by
// the upgrade check, it runs the download at its first activation and closes (or the program
// ends once the installer starts).
class frmDataLoad final : public QDialog, public PatchProgress
{
public:
    // endMode 0: the end button asks and ends the program; 1: it only closes the window.
    explicit frmDataLoad(QString storeName, int endMode = 0, QWidget* parent = nullptr);
    ~frmDataLoad() override;

    // Set by the opener before showing: the first activation runs the download.
    void armFirstActivation() { 첫활성화 = true; }

    void cmdEnd_Click();
    // Bar maximum and value; a value beyond the maximum leaves the bar as it was.
    void Func_Progress(qint64 value, qint64 maximum);

    // PatchProgress
    void setTitle(const QString& text) override;
    void setDetail(const QString& text) override;
    void setProgress(qint64 value, qint64 maximum) override;
    bool stopped() const override { return m_stopped; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Form_Activate();
    void unload();

    QLabel* m_title = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_detail = nullptr;
    QPushButton* m_end = nullptr;
    const QString m_storeName;
    bool 첫활성화 = false;
    const int 종료모드;
    bool m_stopped = false;
    bool m_activated = false;
};

} // namespace tn

namespace tn {

// Shows the download window modally for Patch, as the upgrade check of the shop storeName asks.
void openPatchDownloadWindow(const QString& storeName);

} // namespace tn
