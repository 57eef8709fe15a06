#include "shell/startup.h"

#include "shell/command_line.h"
#include "shell/computer_id.h"
#include "shell/printer_settings.h"
#include "shell/upgrade_recovery.h"

#include "foundation/clock.h"
#include "foundation/error_report.h"
#include "foundation/file_helpers.h"
#include "foundation/log.h"
#include "foundation/message_box.h"
#include "foundation/paths.h"
#include "foundation/settings/app_state.h"
#include "foundation/settings/cfg_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cerrno>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#ifndef TNHALL_VERSION_MAJOR
#define TNHALL_VERSION_MAJOR 1
#define TNHALL_VERSION_MINOR 0
#define TNHALL_VERSION_REVISION 0
#endif

namespace tn {

namespace {
SingleInstance* gHeldInstance = nullptr;
} // namespace

void releaseInstanceLock()
{
    if (gHeldInstance && gHeldInstance->holds())
        gHeldInstance->release();
}

SingleInstance::SingleInstance(const QStringList& lockPaths)
    : m_paths(lockPaths)
{
}

SingleInstance::SingleInstance(const QString& lockPath)
    : SingleInstance(QStringList {lockPath})
{
}

SingleInstance::~SingleInstance()
{
    release();
}

void SingleInstance::release()
{
    if (gHeldInstance == this)
        gHeldInstance = nullptr;
    for (const int file : m_files)
        ::close(file);
    m_files.clear();
    m_holds = false;
}

bool SingleInstance::acquire()
{
    if (m_holds)
        return true;
    for (const QString& path : std::as_const(m_paths)) {
        const QByteArray name = QFile::encodeName(path);
        // Readable by everyone, so that another user's start on the same folder can test it too.
        int file = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (file < 0)
            file = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (file < 0) {
            MsgLog(QStringLiteral("Main ... 실행 잠금 파일을 만들 수 없습니다: ") + path);
            continue;
        }
        // A few tries: the installer tests the lock by taking it shared for an instant.
        int locked = ::flock(file, LOCK_EX | LOCK_NB);
        for (int attempt = 1; locked != 0 && errno == EWOULDBLOCK && attempt < 4; ++attempt) {
            ::usleep(20000);
            locked = ::flock(file, LOCK_EX | LOCK_NB);
        }
        if (locked != 0) {
            const bool taken = errno == EWOULDBLOCK;
            ::close(file);
            if (taken) {
                release();
                return false;
            }
            MsgLog(QStringLiteral("Main ... 실행 잠금을 걸 수 없습니다: ") + path);
            continue;
        }
        // The holder's number, for the installer's messages; the lock itself is the flock.
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        if (::ftruncate(file, 0) != 0 || ::pwrite(file, pid.constData(), size_t(pid.size()), 0) != pid.size())
            MsgLog(QStringLiteral("Main ... 실행 잠금 파일에 쓸 수 없습니다: ") + path);
        m_files.push_back(file);
    }
    m_holds = true;
    gHeldInstance = this;
    return true;
}

bool SingleInstance::holds() const
{
    return m_holds;
}

namespace {
QString& instanceLockFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QStringList instanceLockPaths()
{
    const QString name = QStringLiteral("tnhall.lock");
    QStringList paths {QDir(programFolder()).filePath(name)};
    QString folder = instanceLockFolder();
    if (folder.isEmpty()) {
        // The user's own runtime folder, never a shared one: a lock another user's run left there
        // could not be taken over. Not QStandardPaths, whose stand-in for a missing one is shared.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
            folder = runtime;
    }
    if (!folder.isEmpty() && QDir::cleanPath(folder) != QDir::cleanPath(programFolder()))
        paths.append(QDir(folder).filePath(name));
    return paths;
}

void setInstanceLockFolderForTest(const QString& folder)
{
    instanceLockFolder() = folder;
}

namespace {
InstallGate::WaitWindow& upgradeWaitWindowMaker()
{
    static InstallGate::WaitWindow maker;
    return maker;
}
} // namespace

const InstallGate::WaitWindow& upgradeWaitWindow()
{
    return upgradeWaitWindowMaker();
}

void setUpgradeWaitWindow(InstallGate::WaitWindow maker)
{
    upgradeWaitWindowMaker() = std::move(maker);
}

int refuseSecondStart()
{
    const QString text = QStringLiteral("이미 실행중이어서 종료합니다!");
    // The line is written first: it stays even when the message is never answered.
    MsgLog(text);
    MsgBox::show(text, MsgButtons::Ok, MsgIcon::Critical);
    return 1;
}

int twipsPerPixel(double dpi)
{
    if (dpi <= 0)
        dpi = 96;
    return int(std::lround(1440.0 / dpi));
}

QString composeProgramVersion(int major, int minor, int revision)
{
    return QString::number(major) + QLatin1Char('.') + QString::number(minor) + QStringLiteral(".0.")
        + QString::number(revision) + QStringLiteral(" #1");
}

QString ProgramVersionText()
{
    return composeProgramVersion(TNHALL_VERSION_MAJOR, TNHALL_VERSION_MINOR, TNHALL_VERSION_REVISION);
}

void setScreenMeasures(double dpiX, double dpiY)
{
    Env.TwipsPerPixelX = twipsPerPixel(dpiX);
    Env.TwipsPerPixelY = twipsPerPixel(dpiY);
    Env.TwipsPerPixelX2 = Env.TwipsPerPixelX;
    Env.TwipsPerPixelY2 = Env.TwipsPerPixelY;
    Env.PageWidth = Env.TwipsPerPixelX * 1022;
    Env.PageHeight = Env.TwipsPerPixelY * 654;
}

void setSeparators()
{
    Env.LoginSep = QStringLiteral("◈");
    Env.FieldSep = QStringLiteral("◈");
}

void openConfiguration()
{
    gCfg.setFileName(configFilePath());
    gUtil.setFileName(configFilePath());
}

void setFolders()
{
    Env.SkinPath = programPath(QStringLiteral("skin"));
    Env.SoundPath = programPath(QStringLiteral("sound"));
    Env.MenuImagePath = programPath(QStringLiteral("menu_img"));
    // The skin and sound folders are not created: without them the windows keep their
    // built-in pictures. MenuImagePath itself keeps its form without a trailing separator.
    if (!FolderExists(Env.MenuImagePath)) {
        QString folder = Env.MenuImagePath;
        MakeDirectory(folder);
    }
}

void writeStartBlock()
{
    MsgLog(QString(40, QLatin1Char('=')));
    MsgLog(QStringLiteral("Version: ") + Env.ProgramVersion);
    Env.OSText = composeOSText(GetWindowsVersion(), IsWow64());
    MsgLog(QStringLiteral("OS: ") + Env.OSText);
    // One look at the adapters serves both the list and the choice.
    const QList<NetworkAdapter> adapters = systemAdapters();
    const QString nic = GetNetworkAdapters(adapters);
    Env.MACAddress = GetMACAddress(adapters);
    MsgLog(QStringLiteral("NIC: ") + nic + QStringLiteral("\r\nMAC: ") + Env.MACAddress);
}

const QStringList& oldLogPatterns()
{
    static const QStringList patterns {
        QStringLiteral("??????.log"),           QStringLiteral("??????_WinHttp.log"),
        QStringLiteral("??????_XmlHttp.log"),   QStringLiteral("??????_WinHttp_1.log"),
        QStringLiteral("??????_WinHttp_2.log"), QStringLiteral("??????_WinHttp_3.log"),
        QStringLiteral("??????_WinHttp_4.log"),
    };
    return patterns;
}

void deleteOldLogs()
{
    로그_파일_삭제(oldLogPatterns());
}

int Main(const QStringList& arguments, const std::function<int()>& openLogin)
{
    int step = 1;
    try {
        step = 2;
        Main_Command_Argument_취득(commandLineText(arguments));
        step = 3;
        if (!IsCompiled()) {
            Env.InIDE = true;
            Env.DeveloperMode = true;
        }
        step = 4;
        // An install at work on the folder: this start waits for its end, then runs the program
        // the folder holds by then. No installer begins while the one-copy lock is taken.
        const UpgradeStartMark mark = takeUpgradeStartMark();
        if (mark == UpgradeStartMark::ProgramEnded) {
            // The old program's end for its upgrade: the installer starts the new program.
            awaitUpgradedProgram(upgradeWaitWindow(), instanceLockPaths().constFirst());
            return 0;
        }
        InstallGate gate;
        const bool waited = gate.enter(upgradeWaitWindow()) || mark == UpgradeStartMark::Waited;
        if (QCoreApplication::instance() && !runningProgramIsOnDisk()) {
            gate.leave();
            restartAfterInstall();
        }
        SingleInstance instance(instanceLockPaths());
        const bool acquired = instance.acquire();
        gate.leave();
        if (!acquired && waited) {
            // The installer started the new program itself: that one runs.
            MsgLog(QStringLiteral("Main ... 업데이트한 프로그램이 이미 실행 중입니다"));
            return 0;
        }
        if (!acquired)
            return refuseSecondStart();
        // Before anything is read from the folder: a cut-short upgrade may have left a mix. When
        // its rollback put the old program file back, that one runs instead of this one.
        if (finishCutShortUpgrade() == UpgradeRecovery::Done && QCoreApplication::instance()
            && !runningProgramIsOnDisk()) {
            instance.release();
            // The folder holds one whole version again, put back or finished: that one runs.
            restartFromDisk(QStringLiteral("Main ... 복구한 폴더의 프로그램으로 다시 시작합니다"));
            if (!instance.acquire())
                return refuseSecondStart();
        }
        step = 5;
        const QScreen* screen = QGuiApplication::primaryScreen();
        setScreenMeasures(screen ? screen->logicalDotsPerInchX() : 96, screen ? screen->logicalDotsPerInchY() : 96);
        step = 7;
        setSeparators();
        step = 8;
        openConfiguration();
        step = 9;
        setFolders();
        step = 10;
        Env.ProgramVersion = ProgramVersionText();
        step = 11;
        writeStartBlock();
        step = 12;
        Load_프린터설정();
        step = 13;
        deleteOldLogs();
        step = 14;
        if (!openLogin)
            throw std::runtime_error("no login window");
        return openLogin();
    } catch (const std::exception& e) {
        // Before the login window nothing is on screen: say why the program ends.
        const QString report =
            errorReport(QStringLiteral("StartUp"), QStringLiteral("Main"), step, 0, QString::fromUtf8(e.what()));
        MsgLog(report);
        MsgBox::show(report, MsgButtons::Ok, MsgIcon::Critical);
        return 1;
    }
}

} // namespace tn
