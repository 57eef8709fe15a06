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
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <exception>
#include <stdexcept>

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

SingleInstance::SingleInstance(const QString& lockPath)
    : m_lock(std::make_unique<QLockFile>(lockPath))
{
    // Only a live owner keeps the lock: no age limit, or a long run would look abandoned.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    release();
}

void SingleInstance::release()
{
    if (gHeldInstance == this)
        gHeldInstance = nullptr;
    if (m_holds)
        m_lock->unlock();
    m_holds = false;
}

bool SingleInstance::acquire()
{
    if (m_holds)
        return true;
    if (m_lock->tryLock(0)) {
        m_holds = true;
        gHeldInstance = this;
        return true;
    }
    if (m_lock->error() == QLockFile::LockFailedError)
        return false;
    MsgLog(QStringLiteral("Main ... 실행 잠금 파일을 만들 수 없습니다: ") + m_lock->fileName());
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

QString instanceLockPath()
{
    QString folder = instanceLockFolder();
    if (folder.isEmpty()) {
        // The user's own runtime folder, never a shared one: a lock another user's run left there
        // could not be taken over. Not QStandardPaths, whose stand-in for a missing one is shared.
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        folder = !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : programFolder();
    }
    return QDir(folder).filePath(QStringLiteral("tnhall.lock"));
}

void setInstanceLockFolderForTest(const QString& folder)
{
    instanceLockFolder() = folder;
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
        SingleInstance instance(instanceLockPath());
        if (!instance.acquire())
            return refuseSecondStart();
        // Before anything is read from the folder: a cut-short upgrade may have left a mix. When
        // its rollback put the old program file back, that one runs instead of this one.
        if (finishCutShortUpgrade() == UpgradeRecovery::Done && QCoreApplication::instance()
            && !runningProgramIsOnDisk()) {
            instance.release();
            restartFromDisk();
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
