/*
 * Supplies the main window's texts and its refresh of the remaining message points. The clock and
 * caption functions keep no changing state. A refresh goes through run(), which turns away
 * re-entry and an empty login, hands loadMessagePoints a log callback and stores the points only
 * when the load succeeds. The last good answer is kept between runs, so that a repeat is logged in
 * one line.
 */
#include "shell/main_window/main_window_logic.h"

#include "foundation/log.h"
#include "foundation/service/form_body.h"
#include "foundation/service/http_transport.h"
#include "foundation/service/server_answer.h"
#include "foundation/settings/app_state.h"

#include <QLocale>

#include <array>

namespace tn {

namespace {

// The position is the top button's index. buildUi cuts two characters off each end for the
// button's own text, so each entry must keep its "[ " and " ]".
const std::array<QString, 6>& workTexts()
{
    static const std::array<QString, 6> texts = {
        QStringLiteral("[ 웨이팅리스트 ]"), QStringLiteral("[ 웨이팅설정 ]"), QStringLiteral("[ 상품설정 ]"),
        QStringLiteral("[ 쿠폰설정 ]"),     QStringLiteral("[ 웨이팅통계 ]"), QStringLiteral("[ 사용자인증 ]"),
    };
    return texts;
}

const QString kProcedure = QStringLiteral("남은문자_알람");
const QString kChannel = QStringLiteral("_WinHttp_1");

} // namespace

QString clockText(const QDateTime& moment)
{
    // The weekday as a Korean system names it ("일요일"), without "요일".
    QString weekday = QLocale(QLocale::Korean, QLocale::SouthKorea).dayName(moment.date().dayOfWeek(), QLocale::LongFormat);
    weekday.remove(QStringLiteral("요일"));
    // Sunday 5 January, 14:03 gives "01.05 (일) 14:03".
    return moment.toString(QStringLiteral("MM.dd")) + QStringLiteral(" (") + weekday + QStringLiteral(") ")
        + moment.toString(QStringLiteral("HH:mm"));
}

QString currentWorkText(int index)
{
    if (index < 0 || index >= int(workTexts().size()))
        return {};
    return workTexts()[size_t(index)];
}

std::optional<int> topButtonForCurrentWork(const QString& caption)
{
    // Stops at 4, so the text of button 5 gives nullopt like an unknown caption. The match is
    // exact, brackets and spaces included.
    for (int i = 0; i <= 4; ++i) {
        if (workTexts()[size_t(i)] == caption)
            return i;
    }
    return std::nullopt;
}

MessagePointsRefresh::MessagePointsRefresh(Sender sender)
    : m_sender(std::move(sender))
{
}

QString MessagePointsRefresh::path()
{
    return QStringLiteral("/program/alramsavingLoading.php");
}

Loaded<MessagePointsRefresh::Outcome> MessagePointsRefresh::run(const LoginValues& login,
                                                                const std::atomic<bool>* cancel)
{
    if (m_busy)
        return Outcome::Busy;
    // Without credentials the request could only fail, and would send an empty login.
    if (!login.isLoggedIn())
        return Outcome::LoggedOut;
    m_busy = true;
    // Clears the flag on every way out, the error return included; otherwise one failed load would
    // leave each later run at Busy.
    struct ClearBusy
    {
        bool& flag;
        ~ClearBusy() { flag = false; }
    } clearBusy {m_busy};

    MessagePointsLoad how;
    how.module = QStringLiteral("frmMainMDI");
    how.procedure = QStringLiteral("Loop_Timer_Timer");
    how.send = m_sender;
    // The callback holds login by reference, so it must not be called once run() has returned.
    how.log = [this, &login](const QString& url, const FormBody& body, const QString& answer, qint64 ms) {
        const QString took = QString::number(ms) + QStringLiteral("ms 걸림.");
        // An answer without its points (none came, an error page) is a failure, whatever came
        // before it: never the same answer again.
        const bool came = findServerToken(answer, u"smsPoint").has_value();
        if (came && answer == m_lastAnswer) {
            // The points rarely change: an unchanged answer is one short line.
            MsgLog(kProcedure + QStringLiteral("() ... ResponseStr: 직전과 동일. ") + took, kChannel);
        } else {
            logRequest(kProcedure, url, body, QString());
            logRequest(kProcedure, url, body, kChannel);
            logAnswer(login, kProcedure, answer, kChannel);
            if (!came)
                MsgLog(kProcedure + QStringLiteral("() ... ResponseStr: 실패. ") + took, kChannel);
        }
        // A failure empties the memory: after answer A, a failure and A again, the second A is
        // logged in full.
        m_lastAnswer = came ? answer : QString();
    };
    const Loaded<qint64> points = loadMessagePoints(login, how, cancel);
    if (!points)
        return std::unexpected(points.error());
    m_points = *points;
    return Outcome::Refreshed;
}

} // namespace tn
