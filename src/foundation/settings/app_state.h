#pragma once

#include <QString>
#include <QStringList>

namespace tn {

// The values of a successful login, which every request of its session carries: the session
// (ShopSession) holds them, a worker takes a copy.
struct LoginValues
{
    QString ServerURL;
    QString LoginID;
    QString LoginPW;
    QString ShopNum;
    QString StoreName;
    QString QRURL;

    LoginValues() = default;
    // The holder that lets the password go last (a worker's copy, an assignment over it) wipes
    // it (wipeSecret).
    ~LoginValues();
    LoginValues(const LoginValues&) = default;
    LoginValues(LoginValues&&) = default;
    LoginValues& operator=(const LoginValues& other);
    LoginValues& operator=(LoginValues&& other) noexcept;

    bool isLoggedIn() const { return !LoginID.isEmpty(); }
};

// Values fixed at start-up (and a few flags the windows share).
struct EnvironmentValues
{
    QString SkinPath;
    QString SoundPath;
    QString MenuImagePath;
    QString FieldSep = QStringLiteral("◈");
    QString LoginSep = QStringLiteral("◈");
    QString ProgramVersion;
    QString OSText;
    QString MACAddress;
    double TwipsPerPixelX = 15.0;
    double TwipsPerPixelY = 15.0;
    double TwipsPerPixelX2 = 15.0; // copies kept for the tray handling and a few dialogs
    double TwipsPerPixelY2 = 15.0;
    double PageWidth = 1022 * 15.0;
    double PageHeight = 654 * 15.0;
    bool InIDE = false;
    bool StatDataReady = false;
    bool DeveloperMode = false;
    bool LinkToSmart = false;
    bool LinkToBooking = false;
    bool NoForceUpgrade = false;
    QStringList PrinterName = QStringList(5);
};

inline EnvironmentValues Env;

} // namespace tn
