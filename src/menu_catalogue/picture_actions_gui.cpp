// The picture actions of frm메뉴설정 (buttons 9 to 12).
#include "menu_catalogue/catalogue_window.h"

#include "foundation/clock.h"
#include "foundation/error_report.h"
#include "foundation/file_helpers.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/service/service_worker.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/text/text_helpers.h"
#include "foundation/ui/file_dialog_gui.h"
#include "foundation/ui/pictures.h"
#include "foundation/ui/pictures_gui.h"
#include "foundation/ui/window_helpers_gui.h"
#include "menu_catalogue/menu_pictures.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace tn::catalogue {

namespace {

const QString kModule = QStringLiteral("frm메뉴설정");

} // namespace

void frm메뉴설정::showWait()
{
    showWaitPicture(picWait, true);
}

void frm메뉴설정::setPictureButtons(bool hasPicture)
{
    CMD[9]->setEnabled(!hasPicture);
    CMD[10]->setEnabled(!hasPicture);
    CMD[12]->setEnabled(hasPicture);
}

void frm메뉴설정::Select_메뉴이미지()
{
    로딩중 = true;
    auto done = qScopeGuard([this] { 로딩중 = false; });
    const QString number = AN->text();
    const std::optional<QString> small = menuPicturePath(number, QStringLiteral("_s.png"));
    const std::optional<QString> shown = menuPicturePath(number, QStringLiteral(".png"));
    if (!small || !shown) {
        CMD[9]->setEnabled(true);
        return;
    }
    const QString path = FileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("이미지파일 (*.png *.jpg *.jpeg)"));
    if (path.isEmpty()) {
        CMD[9]->setEnabled(true);  // nothing chosen: the item is as it was
        return;
    }
    // Stretched over the work picture, as drawn: the proportions are not kept.
    RaisedError error;
    const QImage picture = LoadPngPictureFit(path, picSave.size(), &error);
    if (picture.isNull()) {
        MsgLog(QStringLiteral("e)frm메뉴설정->Select_메뉴이미지 ... ") + error.description);
        MsgBox::show(QStringLiteral("이미지를 불러올 수 없습니다!"));
        CMD[9]->setEnabled(true);
        return;
    }
    txt이미지Tag = path;
    picSave = picture.convertToFormat(QImage::Format_RGB32);
    const tn::picSave writer;
    if (!writer.SavePictureFile(picSave, *small, tn::picSave::Png, 70, &error)) {
        logError(kModule, QStringLiteral("Select_메뉴이미지"), 6, int(error.number), error.description);
        CMD[9]->setEnabled(true);
        return;
    }
    const UploadOutcome uploaded = UploadImage(*small, number + QStringLiteral(".png"));
    QString copyError;
    if (!CopyFileReplacing(*small, *shown, &copyError))
        logError(kModule, QStringLiteral("Select_메뉴이미지"), 8, 0, copyError);
    LoadPngPicture(*shown, img이미지);
    CMD[9]->setEnabled(false);
    CMD[12]->setEnabled(true);
    sayUploaded(uploaded);
    PauseMs(200);
}

UploadOutcome frm메뉴설정::UploadImage(const QString& path, const QString& name)
{
    showWait();
    const UploadOutcome outcome = uploadPicture(m_session.login(), path, name);
    picWait->stop();
    if (outcome == UploadOutcome::Failed)
        MsgBox::show(QStringLiteral("이미지를 올리지 못했습니다. 잠시 후 다시 시도해주세요."));
    // A picture sent again only replaces itself: 다시 올리기 stays for an upload not known done.
    else if (outcome == UploadOutcome::Unknown)
        MsgBox::show(writeUnknownMessage());
    // Another try stays possible until the service has the picture.
    CMD[10]->setEnabled(outcome != UploadOutcome::Done);
    return outcome;
}

void frm메뉴설정::sayUploaded(UploadOutcome outcome)
{
    // A refused upload has said so already.
    if (outcome == UploadOutcome::Done)
        MsgBox::show(uploadedPicturesText({1, 0}));
    else if (outcome == UploadOutcome::NothingSent)
        MsgBox::show(uploadedPicturesText({0, 1}));
}

void frm메뉴설정::uploadAgain()
{
    const std::optional<QString> small = menuPicturePath(AN->text(), QStringLiteral("_s.png"));
    // An item whose picture was never chosen here has nothing to send; that is no failed upload.
    if (!small || !QFileInfo::exists(*small)) {
        MsgBox::show(QStringLiteral("올릴 이미지가 없습니다."));
        CMD[10]->setEnabled(true);
        return;
    }
    sayUploaded(UploadImage(*small, AN->text() + QStringLiteral(".png")));
}

void frm메뉴설정::이미지_삭제()
{
    const QString number = AN->text();
    if (!MsgBox::askYesNo(QStringLiteral("이미지를 삭제하시겠습니까?"))) {
        CMD[12]->setEnabled(true);
        return;
    }
    showWait();
    const WriteOutcome deleted = isAllDigits(number) ? deleteServerPicture(m_session.login(), number) : WriteOutcome::Refused;
    picWait->stop();
    if (deleted != WriteOutcome::Done) {
        // Unknown: the picture stays shown, and deleting it again does no harm.
        MsgBox::show(deleted == WriteOutcome::Unknown ? writeUnknownMessage()
                                                      : QStringLiteral("이미지를 삭제하지 못했습니다. 잠시 후 다시 시도해주세요."));
        CMD[12]->setEnabled(true);
        return;
    }
    txt이미지->clear();
    txt이미지Tag.clear();
    img이미지->clear();
    deleteLocalPictures(number);
    setPictureButtons(false);
}

bool frm메뉴설정::isFetchingPictures() const
{
    return m_pictureFetch->isRunning();
}

void frm메뉴설정::Load_서버이미지()
{
    if (m_pictureFetch->isRunning())
        return;
    // The page goes on answering while the pictures come, one check and one picture after
    // another: the count says how far it got, 중지 ends it.
    const PictureFetchPlan plan = planServerPictures(m_session);
    const int total = plan.total();
    showPictureCount(0, total);
    fr서버이미지->show();
    fr서버이미지->raise();
    m_pictureFetch->startReporting(
        m_session.login(), [this, plan, total](const LoginValues& login, const std::atomic<bool>& cancel,
                                   const ServiceWorker::Report& report) -> ServiceWorker::Delivery {
            const PictureCounts counts = fetchServerPictures(login, plan, &cancel, [&](int looked) {
                report([this, looked, total] { showPictureCount(looked, total); });
            });
            return [this, counts] { pictureFetchEnded(counts); };
        });
}

void frm메뉴설정::showPictureCount(int looked, int total)
{
    lbl서버이미지->setText(QStringLiteral("%1 / %2").arg(looked).arg(total));
}

void frm메뉴설정::pictureFetchEnded(const PictureCounts& counts)
{
    fr서버이미지->hide();
    MsgBox::show(loadedPicturesText(counts));
}

void frm메뉴설정::stopFetching()
{
    m_pictureFetch->stop();
    fr서버이미지->hide();
}

} // namespace tn::catalogue
