/*
 * Both entry points check their input first, then hand the call to the shared hook if one is set,
 * and only otherwise to Qt. The result is whatever the hook or Qt reports.
 */
#include "foundation/launcher.h"

#include "foundation/log.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace tn {

namespace {
Launcher::Hook& hook()
{
    static Launcher::Hook current;
    return current;
}
} // namespace

bool Launcher::openUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        MsgLog(QStringLiteral("Launcher.openUrl ... http(s) 주소가 아니어서 열지 않음: ") + url.toString());
        return false;
    }
    if (hook())
        return hook()({QString(), {}, url, {}});
    return QDesktopServices::openUrl(url);
}

bool Launcher::startDetached(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    if (program.isEmpty() || !QFileInfo(program).isFile()) {
        MsgLog(QStringLiteral("Launcher.startDetached ... 프로그램 없음: ") + program);
        return false;
    }
    if (hook())
        return hook()({program, arguments, {}, workingDirectory});
    return QProcess::startDetached(program, arguments, workingDirectory);
}

// Setting an empty Hook brings the real system calls back, so a test can pass the returned one in
// again when it ends.
Launcher::Hook Launcher::setHookForTest(Hook newHook)
{
    Hook previous = hook();
    hook() = std::move(newHook);
    return previous;
}

} // namespace tn
