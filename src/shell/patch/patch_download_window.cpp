#include "shell/patch/patch_download_window.h"

#include "foundation/guarded_wait.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/program_name.h"
#include "foundation/settings/app_state.h"
#include "foundation/ui/first_activation.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/screen_fit_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "shell/program_end.h"

#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <limits>

namespace tn {

frmDataLoad::frmDataLoad(QString storeName, int endMode, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_storeName(std::move(storeName))
    , 종료모드(endMode)
{
    setObjectName(QStringLiteral("frmDataLoad"));
    setWindowTitle(programName());
    setModal(true);
    setFixedSize(370, 136);
    placeOver(this, nullptr);

    // The labels keep Qt's own alignment: left, centred in height.
    const LabelLook look{.alignment = Qt::AlignLeft | Qt::AlignVCenter};
    // Two pixels taller than the form's label on each side: the line of the 9-point font is
    // 14 pixels high and was cut at its foot.
    m_title = placedLabel(this, QStringLiteral("pMsgTitle"), {}, {28, 59, 336, 16}, look);
    QFont countFont(QStringLiteral("굴림"), 9);
    countFont.setBold(true);
    m_count = placedLabel(this, QStringLiteral("pMsgCount"), {}, {274, 78, 75, 15},
                          {.alignment = look.alignment, .font = countFont});
    m_detail = placedLabel(this, QStringLiteral("pMsgDetail"), {}, {28, 100, 336, 31},
                           {.alignment = Qt::AlignLeft | Qt::AlignTop});
    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("pBar"));
    m_bar->setGeometry(27, 80, 237, 13);
    m_bar->setRange(0, 100);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);

    QFont endFont(QStringLiteral("돋움"), 10);
    endFont.setBold(true);
    m_end = placedButton(this, QStringLiteral("cmdEnd"), QStringLiteral("종  료"), {282, 20, 65, 29}, {.font = endFont});
    connect(m_end, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });
    // The end answers even while the window waits on the download.
    allowDuringWait(m_end);

    // Skin pictures when present; without them the built-in look stays.
    if (const QString background = skinPicturePath(QStringLiteral("01001.jpg")); !background.isEmpty()) {
        auto* picture = placed(new QLabel(this), QStringLiteral("picBackground"), rect());
        picture->setPixmap(QPixmap(background));
        picture->lower();
    }
    const QString normal = skinPicturePath(QStringLiteral("btn0.jpg"));
    const QString hover = skinPicturePath(QStringLiteral("btn1.jpg"));
    const QString pressed = skinPicturePath(QStringLiteral("btn2.jpg"));
    if (!normal.isEmpty() && !hover.isEmpty() && !pressed.isEmpty()) {
        m_end->setStyleSheet(QStringLiteral("QPushButton { border-image: url(%1); }"
                                            "QPushButton:hover { border-image: url(%2); }"
                                            "QPushButton:pressed { border-image: url(%3); }")
                                 .arg(normal, hover, pressed));
    }
    FormRound(this, 12);
}

frmDataLoad::~frmDataLoad() = default;

void frmDataLoad::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // The download runs once the modal loop is up, so the window is drawn and live meanwhile.
    postAfterPress(this, [this] { Form_Activate(); });
}

void frmDataLoad::Form_Activate()
{
    if (!takeFirstActivation(첫활성화, QStringLiteral("frmDataLoad"), QStringLiteral("Form_Activate"), MsgDebug))
        return;
    VLM_program_patch(*this, m_storeName);
    unload();
}

void frmDataLoad::unload()
{
    m_stopped = true;
    done(QDialog::Accepted);
}

void frmDataLoad::reject()
{
    // Escape does not close the window: the end button does.
}

void frmDataLoad::cmdEnd_Click()
{
    if (종료모드 == 0) {
        if (MsgBox::show(QStringLiteral("프로그램을 종료하시겠습니까?"), MsgButtons::YesNo, MsgIcon::None,
                         QStringLiteral("종료"))
            != MsgAnswer::Yes)
            return;
        unload();
        endProgramNow(kEndFromPatchWindow);
        return;
    }
    unload();
}

void frmDataLoad::Func_Progress(qint64 value, qint64 maximum)
{
    if (maximum <= 0 || value < 0 || value > maximum)
        return;
    // The bar counts in int: large installers are shown in kilobytes.
    const int scale = maximum > std::numeric_limits<int>::max() ? 1024 : 1;
    m_bar->setRange(0, int(maximum / scale));
    m_bar->setValue(int(value / scale));
}

void frmDataLoad::setTitle(const QString& text)
{
    m_title->setText(text);
    m_title->repaint();
    m_count->setText(QString());
    m_count->repaint();
}

void frmDataLoad::setDetail(const QString& text)
{
    m_detail->setText(text);
    m_detail->repaint();
}

void frmDataLoad::setProgress(qint64 value, qint64 maximum)
{
    Func_Progress(value, maximum);
    m_bar->repaint();
}

} // namespace tn

namespace tn {

void openPatchDownloadWindow(const QString& storeName)
{
    frmDataLoad window(storeName, 0);
    window.armFirstActivation();
    window.exec();
}

} // namespace tn
