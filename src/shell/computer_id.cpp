/*
 * Describes the computer from what Linux publishes: the system's name from the os-release files,
 * and its network adapters from /sys/class/net together with getifaddrs. systemAdapters collects
 * the adapters once, and the address functions filter that list by IP address or by kind.
 * GetMACAddress gathers the filtered lists and two stored settings into a MacChoiceInput, and
 * chooseMacAddress picks one address from it. The parsing and choosing functions work on their
 * arguments alone, so they can be run with made-up text, folders and lists.
 */
#include "shell/computer_id.h"

#include "foundation/log.h"
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/user_store.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace tn {

namespace {
// A file that cannot be opened reads as empty, which callers treat like a missing value. The read
// stops at 64 KiB.
QString readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(64 * 1024));
}

QString withoutColons(QString text)
{
    return text.remove(QLatin1Char(':'));
}
} // namespace

// Values are collected first and weighed afterwards, so the order of the lines does not matter; if
// a key occurs twice, the later line wins.
QString osNameFromOsRelease(const QString& contents)
{
    QString name;
    QString version;
    QString pretty;
    const QStringList lines = contents.split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips comments, lines without "=" and lines with nothing before it.
        if (line.startsWith(QLatin1Char('#')) || eq <= 0)
            continue;
        const QString key = line.left(eq);
        QString value = line.mid(eq + 1);
        // The length test keeps a lone quote from counting as both the opening and the closing
        // one. Only a matching pair is removed, so a value that opens with one kind and ends with
        // the other stays whole.
        if (value.size() >= 2 && (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
            && value.endsWith(value.at(0)))
            value = value.mid(1, value.size() - 2);
        value.replace(QLatin1String("\\\""), QLatin1String("\""));
        if (key == QLatin1String("PRETTY_NAME"))
            pretty = value;
        else if (key == QLatin1String("NAME"))
            name = value;
        else if (key == QLatin1String("VERSION_ID"))
            version = value;
    }
    if (!pretty.trimmed().isEmpty())
        return pretty.trimmed();
    if (!name.isEmpty())
        return version.isEmpty() ? name : name + QLatin1Char(' ') + version;
    return {};
}

QString GetWindowsVersion()
{
    // The second file is tried whenever the first yields no name, not only when it is missing.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        const QString name = osNameFromOsRelease(readSmallFile(QString::fromLatin1(path)));
        if (!name.isEmpty())
            return name;
    }
    const QString fallback = QSysInfo::prettyProductName();
    return fallback.isEmpty() ? QStringLiteral("Unable to identify your operating system.") : fallback;
}

bool IsWow64()
{
    // The kernel's architecture, not the program's: a 32-bit build on a 64-bit system still
    // reports the system as 64-bit.
    const QString arch = QSysInfo::currentCpuArchitecture();
    // Names such as "x86_64" and "arm64" carry the digits; s390x is a 64-bit architecture whose
    // name does not.
    return arch.contains(QLatin1String("64")) || arch == QLatin1String("s390x");
}

QString composeOSText(const QString& osName, bool is64Bit)
{
    return osName + (is64Bit ? QStringLiteral(", 64비트") : QStringLiteral(", 32비트"));
}

namespace {
// Six pairs of upper-case hexadecimal digits joined by ":", as the system writes an address.
bool isMacForm(QStringView mac)
{
    // Twelve digits and five colons make 17 characters, so longer hardware addresses, such as
    // those of InfiniBand, are turned away.
    if (mac.size() != 17)
        return false;
    for (qsizetype i = 0; i < mac.size(); ++i) {
        const char16_t c = mac[i].unicode();
        // Indexes 2, 5, 8, 11 and 14 must hold a colon, the others a digit or an upper-case letter
        // up to F. The caller therefore converts to upper case first.
        const bool fits = i % 3 == 2 ? c == u':' : (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F');
        if (!fits)
            return false;
    }
    return true;
}
} // namespace

QList<NetworkAdapter> readAdapters(const QString& sysClassNet, const QSet<QString>& namesWithIp)
{
    // Carries the interface index beside the adapter just for the sort; the index is dropped again
    // on the way out.
    struct Entry
    {
        int index;
        NetworkAdapter adapter;
    };
    QList<Entry> entries;
    const QDir dir(sysClassNet);
    // The entries of /sys/class/net are symbolic links to folders, which the Dirs filter follows.
    // Sorting by name fixes the order that equal indexes keep below.
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        const QString base = dir.filePath(name) + QLatin1Char('/');
        NetworkAdapter adapter;
        adapter.name = name;
        QString mac = readSmallFile(base + QStringLiteral("address")).trimmed().toUpper();
        // Loopback and tunnels report no hardware address, or one of zeros.
        if (!isMacForm(mac) || mac == QLatin1String("00:00:00:00:00:00"))
            mac.clear();
        adapter.mac = mac;
        // ARPHRD_ETHER (1) covers wired and wireless Ethernet adapters.
        adapter.ethernet = readSmallFile(base + QStringLiteral("type")).trimmed() == QLatin1String("1");
        adapter.hasIpAddress = namesWithIp.contains(name);
        bool ok = false;
        const int index = readSmallFile(base + QStringLiteral("ifindex")).trimmed().toInt(&ok);
        // An adapter whose index cannot be read goes behind the numbered ones. Several of these
        // share the value, and the stable sort leaves them in name order.
        entries.append({ok ? index : 1 << 30, adapter});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.index < b.index; });
    QList<NetworkAdapter> out;
    for (const Entry& entry : std::as_const(entries))
        out.append(entry.adapter);
    return out;
}

QList<NetworkAdapter> systemAdapters()
{
    QSet<QString> withIp;
    ifaddrs* list = nullptr;
    // If the call fails the set stays empty: the adapters are still listed, but none counts as
    // having an IP address.
    if (getifaddrs(&list) == 0) {
        for (ifaddrs* it = list; it; it = it->ifa_next) {
            // An interface can be listed without an address, and then the pointer is null.
            if (!it->ifa_addr || !it->ifa_name)
                continue;
            const int family = it->ifa_addr->sa_family;
            // Linux also lists a link-level entry per interface; counting those would mark
            // adapters as having an IP address when they have none. The set absorbs an interface
            // that appears once for each of its addresses.
            if (family == AF_INET || family == AF_INET6)
                withIp.insert(QString::fromLocal8Bit(it->ifa_name));
        }
        freeifaddrs(list);
    }
    return readAdapters(QStringLiteral("/sys/class/net"), withIp);
}

QString GetNetworkAdapters(const QList<NetworkAdapter>& adapters)
{
    QStringList taken;
    for (const NetworkAdapter& adapter : adapters) {
        // Adapters can share one address, as a bridge and its member often do; the first one in
        // index order supplies it.
        if (!adapter.hasIpAddress || adapter.mac.trimmed().isEmpty() || taken.contains(adapter.mac))
            continue;
        taken.append(adapter.mac);
    }
    return taken.join(QLatin1Char(';'));
}

QString GetNetworkAdapters()
{
    return GetNetworkAdapters(systemAdapters());
}

QString GetMACList(const QList<NetworkAdapter>& adapters)
{
    QStringList out;
    for (const NetworkAdapter& adapter : adapters) {
        if (adapter.ethernet && !adapter.mac.isEmpty())
            out.append(adapter.mac);
    }
    return out.join(QLatin1Char(';'));
}

QString MacBytesToText(const QByteArray& bytes)
{
    QStringList parts;
    for (int i = 0; i < 6; ++i) {
        // The cast keeps bytes from 0x80 up positive, so 0xFE becomes "FE" and not a negative
        // number. The two bytes 00 1A give "00-1A-00-00-00-00".
        const int value = i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0;
        parts.append(QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper());
    }
    return parts.join(QLatin1Char('-'));
}

// Colons are removed from every source before anything is compared, so the stored settings may be
// written with or without them. Blanks and letter case are left alone and do count.
QString chooseMacAddress(const MacChoiceInput& input)
{
    const QString preferred = withoutColons(input.preferred);

    QStringList candidates;
    for (const QString& mac : input.adapterMacs) {
        if (!mac.trimmed().isEmpty())
            candidates.append(withoutColons(mac));
    }
    // The wider Ethernet list is consulted only when no adapter with an IP address supplied a
    // candidate. One address without colons has 12 characters, so a text under 10 holds none worth
    // splitting.
    if (candidates.isEmpty()) {
        const QString list = withoutColons(input.macList);
        if (list.size() >= 10)
            candidates = list.split(QLatin1Char(';'));
    }
    if (candidates.isEmpty())
        return {};

    const auto firstEqual = [&](const QString& wanted) -> QString {
        for (const QString& c : std::as_const(candidates)) {
            if (!c.isEmpty() && c == wanted)
                return c;
        }
        return {};
    };
    // Demanding twelve characters also passes over the candidates a deny list has blanked.
    const auto firstOfTwelve = [&]() -> QString {
        for (const QString& c : std::as_const(candidates)) {
            if (c.size() == 12)
                return c;
        }
        return {};
    };
    // constFirst needs a non-empty list, which the early return above guarantees. Of
    // "A41A2B3C4D5E" and "001A2B3C4D5E" the second wins, whatever the adapter order.
    const auto smallest = [&]() -> QString {
        QString best = candidates.constFirst();
        for (const QString& c : std::as_const(candidates)) {
            if (QString::compare(c, best, Qt::CaseSensitive) < 0)
                best = c;
        }
        return best;
    };

    QString result;
    if (!input.deny.trimmed().isEmpty()) {
        QStringList denied = input.deny.split(QLatin1Char(';'));
        for (QString& entry : denied)
            entry = withoutColons(entry);
        // Denied candidates are blanked in place before the preferred address is looked up, so an
        // address that is both preferred and denied cannot win. When all are denied the result is
        // empty.
        for (QString& c : candidates) {
            if (denied.contains(c))
                c.clear();
        }
        result = preferred.isEmpty() ? firstOfTwelve() : firstEqual(preferred);
        if (result.isEmpty())
            result = firstOfTwelve();
    } else {
        if (!preferred.isEmpty())
            result = firstEqual(preferred);
        // Reached both without a preferred address and when the preferred one is not among the
        // candidates.
        if (result.isEmpty())
            result = smallest();
    }
    return withoutColons(result);
}

QString GetMACAddress(const QList<NetworkAdapter>& adapters)
{
    MacChoiceInput input;
    for (const NetworkAdapter& adapter : adapters) {
        // Duplicates may stay here: they change neither the smallest candidate nor the first
        // match.
        if (adapter.hasIpAddress && !adapter.mac.trimmed().isEmpty())
            input.adapterMacs.append(adapter.mac);
    }
    input.macList = GetMACList(adapters);
    input.preferred = UserStore::read(QStringLiteral("KVRNX"), QStringLiteral("Corvi"), QStringLiteral("MAC"));
    input.deny = gUtil.ReadValue(QStringLiteral("NewType"), QStringLiteral("MacDeny"), QString());
    const QString chosen = chooseMacAddress(input);
    MsgDebug(QStringLiteral("GetMACAddress ... ") + chosen);
    return chosen;
}

QString GetMACAddress()
{
    return GetMACAddress(systemAdapters());
}

} // namespace tn
