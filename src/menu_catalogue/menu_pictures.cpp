/*
 * Moves menu pictures between the shop's folder and the service: uploads, existence checks,
 * downloads and deletions on either side. Fetching from the server has two steps.
 * planServerPictures reads the session and settles which pictures to look for and where they go;
 * fetchServerPictures then works from that plan and the login alone, asking for each picture
 * whether it exists before downloading it. A shared cancel flag is passed down to each check and
 * download, and a cancelled step is kept apart from a failed one throughout, in the log as well as
 * in the counts.
 */
#include "menu_catalogue/menu_pictures.h"

#include "foundation/text/conversions.h"
#include "foundation/error_report.h"
#include "foundation/file_helpers.h"
#include "foundation/log.h"
#include "foundation/paths.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/transfers.h"
#include "foundation/service/writes.h"
#include "foundation/session/shop_session.h"
#include "foundation/settings/app_state.h"
#include "foundation/tables/category_table.h"
#include "foundation/tables/menu_table.h"
#include "foundation/text/text_helpers.h"
#include "foundation/ui/pictures.h"

#include <QFile>
#include <QImage>

#include <algorithm>

namespace tn::catalogue {

namespace {

const QString kModule = QStringLiteral("frm메뉴설정");
const QString kChannel = QStringLiteral("_WinHttp_3");

// A downloaded body counts only when it is a picture: an error page never replaces one.
bool isPicture(const QString& file)
{
    QFile in(file);
    // The content is decoded, so the file's name or extension plays no part. A file that cannot be
    // opened counts as no picture.
    return in.open(QIODevice::ReadOnly) && !QImage::fromData(in.readAll()).isNull();
}

// Has three results: true, false, or an error when the service gave no usable answer. Callers must
// test for the error before reading the bool, or "not known" would pass for "not there".
Loaded<bool> existCheck(const LoginValues& login, const QString& procedure, const QString& path, const QString& key,
                        int number, const std::atomic<bool>* cancel)
{
    FormBody body = FormBody::withCredentials(login.LoginID, login.LoginPW);
    body.add(key, qint64(number));
    const ServiceAnswer answer = postAndLog(login, procedure, path, body, kChannel, cancel);
    // "있음" only counts in an answer that came back; an error page may hold the word too.
    if (const Loaded<void> came = answer.loaded({u"있음", u"없음"}); !came) {
        // A check that was cut (중지, the end) failed at nothing: it is not logged as failed.
        if (transferCancelled(cancel))
            return std::unexpected(came.error());
        return notLoaded(procedure, came.error());
    }
    // Reached only with an answer accepted above, so false means the service was asked and did not
    // report the picture.
    return answer.says(u"있음");
}

} // namespace

UploadOutcome uploadPicture(const LoginValues& login, const QString& path, const QString& name)
{
    // "123.png" passes, "123.PNG" and "a1.png" do not: the suffix is case-sensitive and the rest
    // must be digits. The suffix test comes first because chopped(4) needs at least four
    // characters.
    if (!name.endsWith(QLatin1String(".png")) || !isAllDigits(name.chopped(4))) {
        logError(kModule, QStringLiteral("UploadImage"), 1, 5, QStringLiteral("refused picture name ") + name);
        return UploadOutcome::NothingSent;
    }
    QFile file(path);
    // Both early returns say NothingSent, which lets the caller tell a local problem from a failed
    // upload.
    if (!file.open(QIODevice::ReadOnly)) {
        logError(kModule, QStringLiteral("UploadImage"), 1, 53, file.errorString() + QStringLiteral(": ") + path);
        return UploadOutcome::NothingSent;
    }
    const QByteArray bytes = file.readAll();
    const QString url = serviceUrl(login, QStringLiteral("/menuimag/index.php"));
    const FormBody fields = FormBody::withLogin(login);
    // The upload calls httpUpload directly rather than postWrite, so the request is logged here
    // and its answer after the call.
    logRequest(QStringLiteral("UploadImage"), url, fields, kChannel);
    // The connection and answer limits a large picture may need, three minutes in all.
    HttpResult result;
    {
        // The guard lives exactly as long as the upload: the inner braces end it before the answer
        // is logged and judged. result is declared outside so that it outlives the block.
        const WriteOnItsWay onItsWay;
        result = httpUpload(url, fields, {QStringLiteral("file"), name, "image/png", bytes},
                            "Mozilla/5.0 (Windows NT 5.1; rv:16.0) Gecko/20100101 Firefox/16.0",
                            TransportTimeouts {60000, 60000, 30000, 30000});
    }
    // Without an answer there is no body to log, so the transport's error text is logged behind a
    // marker instead.
    logAnswer(login, QStringLiteral("UploadImage"),
              result.answered ? QString::fromUtf8(result.body)
                              : QStringLiteral("<실패2> ") + result.errorText,
              kChannel);
    // The service names no success word here: an empty 200 or a refusal is no stored picture.
    const ServiceAnswer answer = answerOf(result);
    // Unknown stays separate from Failed: the picture may have reached the service although no
    // clear answer came back. Refused leaves the switch and becomes Failed.
    switch (loggedWriteOutcome(QStringLiteral("UploadImage"), answer, answer.writeOutcome(WriteProof::AnyAnswer))) {
    case WriteOutcome::Done:
        return UploadOutcome::Done;
    case WriteOutcome::Unknown:
        return UploadOutcome::Unknown;
    case WriteOutcome::Refused:
        break;
    }
    return UploadOutcome::Failed;
}

Loaded<bool> LogoExistCheck(const LoginValues& login, int logoNumber, const std::atomic<bool>* cancel)
{
    // Differs from MenuExistCheck only in the procedure name, the path and the key the number is
    // sent under.
    return existCheck(login, QStringLiteral("LogoExistCheck"), QStringLiteral("/logoexistCheck.php"),
                      QStringLiteral("logonum"), logoNumber, cancel);
}

Loaded<bool> MenuExistCheck(const LoginValues& login, int itemNumber, const std::atomic<bool>* cancel)
{
    return existCheck(login, QStringLiteral("MenuExistCheck"), QStringLiteral("/menuexistCheck.php"),
                      QStringLiteral("menunum"), itemNumber, cancel);
}

Loaded<void> LoadURLMenuImage(const QString& url, const QString& target, const std::atomic<bool>* cancel)
{
    QString error;
    // isPicture is handed to the download as its acceptance test, so a body that is no picture
    // makes the download fail.
    if (httpDownload(url, target, {}, &error, isPicture, cancel))
        return {};
    // The flag is looked at only after a failure, so a download that finished just as the cancel
    // came still counts as loaded. A cancelled one returns its error without a log entry.
    if (transferCancelled(cancel))
        return std::unexpected(error);
    logError(kModule, QStringLiteral("LoadURLMenuImage"), 1, 0, error + QStringLiteral(": ") + url);
    return std::unexpected(error);
}

namespace {
QString picturesText(const PictureCounts& counts, const QString& done)
{
    // With 12 done and 2 failed, the first line speaks of 12 pictures and a second line of the 2
    // failures; without failures there is just the first line. Pictures the server does not have
    // appear in neither number.
    QString text = QStringLiteral("이미지 %1개를 %2").arg(counts.done).arg(done);
    if (counts.failed > 0)
        text += QStringLiteral("\r\n%1개는 실패했습니다.").arg(counts.failed);
    return text;
}
} // namespace

QString uploadedPicturesText(const PictureCounts& counts)
{
    return picturesText(counts, QStringLiteral("올렸습니다."));
}

QString loadedPicturesText(const PictureCounts& counts)
{
    return picturesText(counts, QStringLiteral("불러왔습니다."));
}

PictureFetchPlan planServerPictures(const ShopSession& session)
{
    const LoginValues& login = session.login();
    PictureFetchPlan plan;
    // The shop number becomes part of the logo's address, so only digits are accepted. Otherwise
    // plan.shop stays empty, which is how fetchServerPictures knows to skip the logo; the item
    // pictures are still planned.
    if (isAllDigits(login.ShopNum)) {
        plan.shop = login.ShopNum;
        plan.logoTarget = resolveInFolder(menuPictureFolder(), QStringLiteral("logo.png"));
    } else {
        MsgLog(QStringLiteral("Load_서버이미지() ... refused shop number \"") + login.ShopNum + QStringLiteral("\" for the logo"));
    }
    for (const MenuRecord& row : session.메뉴목록) {
        const QString& category = row[MenuCol::Category];
        // The category name must match a listed one exactly. Items of other categories are left
        // out without a log entry.
        const bool listed = std::any_of(session.대분류목록.begin(), session.대분류목록.end(),
                                        [&](const CategoryRecord& record) { return record.name == category; });
        if (!listed)
            continue;
        const QString& number = row[MenuCol::Num];
        const std::optional<QString> target = menuPicturePath(number);
        // The target path is settled here, so the fetch needs neither the session nor the path
        // rules.
        if (target)  // a refused number is logged by menuPicturePath
            plan.items.append({number, category, row[MenuCol::Title], *target});
    }
    return plan;
}

PictureCounts fetchServerPictures(const LoginValues& login, const PictureFetchPlan& plan, const std::atomic<bool>* cancel,
                                  const std::function<void(int looked)>& looked)
{
    // A picture missing on the server raises neither count. With ten items, six loaded, one failed
    // and three missing, done is 6 and failed is 1, while looked is called up to 10. A logo adds
    // to these numbers in the same way.
    PictureCounts counts;
    int lookedFor = 0;
    // The conditional yields a reference to one of the two counters, and that one is incremented.
    auto count = [&counts](bool loaded) { ++(loaded ? counts.done : counts.failed); };
    auto next = [&] {
        ++lookedFor;
        // looked may be empty. It receives a running number whatever the result was, so it suits
        // progress rather than success.
        if (looked)
            looked(lookedFor);
    };
    // A check or a download that was cut says nothing of the picture: the fetch ends there.
    auto cut = [cancel] { return transferCancelled(cancel); };

    if (!plan.shop.isEmpty() && !cut()) {
        const Loaded<bool> logo = LogoExistCheck(login, CLngEx(plan.shop), cancel);
        // Must come before the result is read: a cut check returns an error too and would
        // otherwise be counted as a failure.
        if (cut())
            return counts;
        if (!logo) {
            count(false);
            MsgLog(QStringLiteral("서버의 로고를 확인하지 못했습니다: ") + plan.shop);
        } else if (*logo) {
            // Shop 45 gives "/logoimag/logo45_1.png" behind the server's address, while the local
            // file is simply logo.png.
            const QString url = login.ServerURL + QStringLiteral("/logoimag/logo") + plan.shop + QStringLiteral("_1.png");
            const bool loaded = LoadURLMenuImage(url, plan.logoTarget, cancel).has_value();
            // Only a download that failed and was cut ends here uncounted. One that completed is
            // counted even if the cancel has come, and the loop below then stops at its first
            // test.
            if (!loaded && cut())
                return counts;
            count(loaded);
            MsgLog((loaded ? QStringLiteral("서버에서 로고 다운로드 성공: ") : QStringLiteral("서버에서 로고 다운로드 실패: ")) + url);
        } else {
            MsgLog(QStringLiteral("서버에 로고 없음: ") + plan.shop);
        }
        next();
    }

    for (const PictureFetchPlan::Item& item : plan.items) {
        // Tested before each item, so no new check is sent once the fetch is cancelled; what was
        // counted so far is still returned.
        if (cut())
            break;
        MsgLog(item.category + QStringLiteral("→") + item.title);
        const Loaded<bool> present = MenuExistCheck(login, CLngEx(item.number), cancel);
        if (cut())
            break;
        // Same three ways as for the logo: not known counts as failed, not there is only logged,
        // and there leads to the download.
        if (!present) {
            count(false);
            MsgLog(QStringLiteral("서버의 이미지를 확인하지 못했습니다: ") + item.number);
        } else if (!*present) {
            MsgLog(QStringLiteral("서버에 이미지 없음: ") + item.number);
        } else {
            const QString url = login.ServerURL + QStringLiteral("/menuimag/") + item.number + QStringLiteral(".png");
            const bool loaded = LoadURLMenuImage(url, item.target, cancel).has_value();
            if (!loaded && cut())
                break;
            count(loaded);
            MsgLog((loaded ? QStringLiteral("서버에서 이미지 다운로드 성공: ") : QStringLiteral("서버에서 이미지 다운로드 실패: ")) + url);
        }
        // Reached for missing and failed pictures too, but not for one that was cut.
        next();
    }
    return counts;
}

WriteOutcome deleteServerPicture(const LoginValues& login, const QString& number)
{
    FormBody body = FormBody::withLogin(login);
    body.add(QStringLiteral("nums"), number);
    // Judged by AnyAnswer like the upload, not by a success word as the item requests are.
    return postWrite(login, QStringLiteral("이미지_삭제"), QStringLiteral("/menuimag/deletefile.php"), body, WriteProof::AnyAnswer,
                     kChannel);
}

void deleteLocalPictures(const QString& number)
{
    for (const QString& suffix : {QStringLiteral("_s.png"), QStringLiteral(".png")}) {
        // A number refused by menuPicturePath gives no path, so nothing is removed for it. Each of
        // the two files is handled on its own: one that is absent does not keep the other from
        // being removed.
        if (const std::optional<QString> file = menuPicturePath(number, suffix); file && IsFileExist(*file))
            QFile::remove(*file);
    }
}

} // namespace tn::catalogue
