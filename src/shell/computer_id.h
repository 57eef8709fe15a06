#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tn {

// The operating system's name for the start block and the patch history: PRETTY_NAME of
// /etc/os-release (or /usr/lib/os-release), else NAME + " " + VERSION_ID, else Qt's own name.
QString GetWindowsVersion();
// The name from the text of an os-release file; "" when it holds none.
QString osNameFromOsRelease(const QString& contents);

// True when the operating system is a 64-bit one.
bool IsWow64();

// OSText: the name + ", 64비트" or ", 32비트".
QString composeOSText(const QString& osName, bool is64Bit);

// One network interface as the computer reports it.
struct NetworkAdapter
{
    QString name;
    QString mac;       // six byte pairs joined by ":", upper case; "" when it has none
    bool ethernet = false;
    bool hasIpAddress = false;
};

// The interfaces of the computer, in the order of their index: MAC and kind from
// /sys/class/net, whether they have an IP address from getifaddrs. Interfaces without a
// hardware address (loopback, tunnels) come with an empty mac.
QList<NetworkAdapter> systemAdapters();
// The same from a folder laid out like /sys/class/net and the names that have an address.
QList<NetworkAdapter> readAdapters(const QString& sysClassNet, const QSet<QString>& namesWithIp);

// The distinct MAC addresses of the adapters that have an IP address, joined by ";".
QString GetNetworkAdapters(const QList<NetworkAdapter>& adapters);
QString GetNetworkAdapters();

// The addresses of the Ethernet adapters (with or without an IP address) as "00:1A:2B:3C:4D:5E",
// joined by ";".
QString GetMACList(const QList<NetworkAdapter>& adapters);

// The first six bytes as two upper-case hexadecimal digits each, joined by "-" ("00" for a
// byte that is missing).
QString MacBytesToText(const QByteArray& bytes);

// What the choice of the computer's MAC address looks at.
struct MacChoiceInput
{
    QStringList adapterMacs; // the MACs of the adapters with an IP address, in order, duplicates kept
    QString macList;         // GetMACList(), the fall-back when there is no such adapter
    QString preferred;       // PreferredMAC of the per-user store
    QString deny;            // MacDeny of the configuration file
};

// The chosen address, twelve characters without ":", or "" when there is none.
// Without a deny list the preferred address wins when present, else the smallest candidate in
// ordinal order; with a deny list denied candidates drop out and, the preferred address
// failing, the first candidate of exactly twelve characters wins. Comparisons are exact.
QString chooseMacAddress(const MacChoiceInput& input);

// The choice for this computer: its adapters, PreferredMAC (application "KVRNX", section
// "Corvi", key "MAC") and MacDeny (section "NewType", through gUtil).
QString GetMACAddress();
QString GetMACAddress(const QList<NetworkAdapter>& adapters);

} // namespace tn
