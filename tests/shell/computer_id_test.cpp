/*
 * Tests how the program picks the network address that identifies a computer and how it words the
 * name of the operating system. readAdapters reads a folder with one subfolder for each interface,
 * GetNetworkAdapters and GetMACList turn the result into lists, and chooseMacAddress picks one
 * entry by the preferred and denied addresses. GetMACAddress runs that choice with the stored
 * settings, so the last test follows the whole path while the first checks the rules alone.
 */
#include "foundation/settings/cfg_store.h"
#include "foundation/settings/user_store.h"
#include "shell/computer_id.h"
#include "testsupport/process/program_folder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tn;

TEST(MacChoice, Rules)
{
    const QString a = QStringLiteral("001A2B3C4D5E");
    const QString b = QStringLiteral("00:0B:2B:3C:4D:5F"); // the smaller one, written with ":"
    // Colons are dropped before comparing, and the smallest address as text wins unless a
    // preferred one is present; a denied address loses even when preferred. With a deny list, a
    // preferred address that is absent gives the first allowed entry in list order, so {a, b}
    // gives a although b is smaller. A deny list also rules out entries shorter than twelve
    // characters: "0011" wins only while that list is blank.
    const struct {
        const char* name;
        QStringList adapters;
        QString macList;
        QString preferred;
        QString deny;
        QString expected;
    } cases[] = {
        {"smallest wins whatever the order", {a, b}, {}, {}, {}, QStringLiteral("000B2B3C4D5F")},
        {"smallest wins, other order", {b, a}, {}, {}, {}, QStringLiteral("000B2B3C4D5F")},
        {"smallest denied: the other", {a, b}, {}, {}, QStringLiteral("000B2B3C4D5F"), a},
        {"deny written with colons", {a, b}, {}, {}, QStringLiteral("00:0B:2B:3C:4D:5F"), a},
        {"preferred present, no deny", {b, a}, {}, a, {}, a},
        {"preferred with colons", {b, a}, {}, QStringLiteral("00:1A:2B:3C:4D:5E"), {}, a},
        {"preferred present, other denied", {b, a}, {}, a, QStringLiteral("FFFFFFFFFFFF;") + b, a},
        {"preferred denied", {a, b}, {}, a, QStringLiteral("001A2B3C4D5E"), QStringLiteral("000B2B3C4D5F")},
        {"preferred absent, no deny: smallest", {a, b}, {}, QStringLiteral("AAAAAAAAAAAA"), {}, QStringLiteral("000B2B3C4D5F")},
        {"preferred absent, deny: first twelve", {a, b}, {}, QStringLiteral("AAAAAAAAAAAA"), QStringLiteral("FFFFFFFFFFFF"), a},
        {"preferred in lower case does not match", {b, a}, {}, QStringLiteral("001a2b3c4d5e"), {}, QStringLiteral("000B2B3C4D5F")},
        {"all denied", {a, b}, {}, {}, a + QStringLiteral(";") + b, QString()},
        {"deny of blanks is no deny list", {QStringLiteral("0011"), a}, {}, {}, QStringLiteral("  "), QStringLiteral("0011")},
        {"deny list wants twelve characters", {QStringLiteral("0011"), a}, {}, {}, QStringLiteral("FFFFFFFFFFFF"), a},
        {"no adapter with an address: the Ethernet list", {}, QStringLiteral("00:1A:2B:3C:4D:5E;00:0B:2B:3C:4D:5F"), {}, {}, QStringLiteral("000B2B3C4D5F")},
        {"Ethernet list too short", {}, QStringLiteral("00:1A:2B"), {}, {}, QString()},
        {"nothing at all", {}, {}, a, {}, QString()},
        {"duplicates are kept", {a, a, b}, {}, {}, QStringLiteral("000B2B3C4D5F"), QStringLiteral("001A2B3C4D5E")},
        {"the list is not used when an adapter has an address", {a}, QStringLiteral("00:0B:2B:3C:4D:5F"), {}, {}, a},
    };
    for (const auto& c : cases) {
        const MacChoiceInput input {c.adapters, c.macList, c.preferred, c.deny};
        EXPECT_EQ(chooseMacAddress(input), c.expected) << c.name;
    }
}

TEST(ComputerId, MacBytesAndOsText)
{
    // The text has six parts whatever the input: missing bytes are written as 00 and bytes after
    // the sixth are ignored.
    EXPECT_EQ(MacBytesToText(QByteArray::fromHex("001a2b3c4d5e")), QStringLiteral("00-1A-2B-3C-4D-5E"));
    EXPECT_EQ(MacBytesToText(QByteArray::fromHex("0a0b")), QStringLiteral("0A-0B-00-00-00-00"));
    EXPECT_EQ(MacBytesToText(QByteArray::fromHex("ffeeddccbbaa9988")), QStringLiteral("FF-EE-DD-CC-BB-AA"));
    EXPECT_EQ(composeOSText(QStringLiteral("Debian GNU/Linux 12 (bookworm)"), true),
              QStringLiteral("Debian GNU/Linux 12 (bookworm), 64비트"));
    EXPECT_EQ(composeOSText(QStringLiteral("X"), false), QStringLiteral("X, 32비트"));

    // PRETTY_NAME is used when it has a value; otherwise NAME, followed by VERSION_ID if there is
    // one. Single and double quotes around a value are removed.
    const struct {
        const char* contents;
        const char* expected;
    } releases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=Fedora\nVERSION_ID=40\n", "Fedora 40"},
        {"# comment\nNAME='Alpine Linux'\n", "Alpine Linux"},
        {"PRETTY_NAME=\"\"\nNAME=Arch\n", "Arch"},
        {"", ""},
    };
    for (const auto& r : releases)
        EXPECT_EQ(osNameFromOsRelease(QString::fromUtf8(r.contents)), QString::fromUtf8(r.expected)) << r.contents;
    // This reads the machine the test runs on, so nothing more than a non-empty text can be
    // expected.
    EXPECT_FALSE(GetWindowsVersion().isEmpty());
}

namespace {
class AdapterTest : public tn::test::ProgramFolderTest
{
protected:
    // Lays out one interface as Linux does under /sys/class/net: a folder with a small file for
    // each value, each ending in a line break that the reader has to strip.
    void addInterface(const QString& name, const char* address, const char* type, int index)
    {
        const QString base = QStringLiteral("net/") + name + QStringLiteral("/");
        writeFile(base + QStringLiteral("address"), QByteArray(address) + "\n");
        writeFile(base + QStringLiteral("type"), QByteArray(type) + "\n");
        writeFile(base + QStringLiteral("ifindex"), QByteArray::number(index) + "\n");
    }
};
} // namespace

TEST_F(AdapterTest, AdapterListAndEthernetList)
{
    addInterface(QStringLiteral("lo"), "00:00:00:00:00:00", "772", 1);
    addInterface(QStringLiteral("wlan0"), "aa:bb:cc:dd:ee:02", "1", 3);
    addInterface(QStringLiteral("eth0"), "aa:bb:cc:dd:ee:01", "1", 2);
    addInterface(QStringLiteral("br0"), "aa:bb:cc:dd:ee:01", "1", 5); // a bridge shows eth0's address again
    addInterface(QStringLiteral("tun0"), "", "65534", 4);
    // An InfiniBand port's address is twenty bytes long: no adapter address of the choice.
    addInterface(QStringLiteral("ib0"), "80:00:02:08:fe:80:00:00:00:00:00:00:00:02:c9:03:00:0a:0b:0c", "32", 6);
    // The second argument names the interfaces that have a network address. wlan0 and ib0 are left
    // out, so they are listed but are no candidates for the choice.
    const QList<NetworkAdapter> adapters = readAdapters(
        path(QStringLiteral("net")),
        {QStringLiteral("lo"), QStringLiteral("eth0"), QStringLiteral("br0"), QStringLiteral("tun0")});

    // Interfaces without a usable hardware address stay in the list with an empty mac. Sorted by
    // index the order is lo, eth0, wlan0, tun0, br0, ib0.
    ASSERT_EQ(adapters.size(), 6);
    EXPECT_EQ(adapters.at(1).name, QStringLiteral("eth0")) << "in the order of the interface index";
    EXPECT_EQ(adapters.at(1).mac, QStringLiteral("AA:BB:CC:DD:EE:01"));
    EXPECT_TRUE(adapters.at(0).mac.isEmpty());
    EXPECT_TRUE(adapters.at(5).mac.isEmpty());
    // eth0 and br0 share one address, which appears once here, while GetMACList below repeats it
    // and also includes wlan0, which has no network address.
    EXPECT_EQ(GetNetworkAdapters(adapters), QStringLiteral("AA:BB:CC:DD:EE:01"));
    EXPECT_EQ(GetMACList(adapters), QStringLiteral("AA:BB:CC:DD:EE:01;AA:BB:CC:DD:EE:02;AA:BB:CC:DD:EE:01"));

    // The choice reads PreferredMAC from the per-user store and MacDeny from the configuration.
    EXPECT_EQ(GetMACAddress(adapters), QStringLiteral("AABBCCDDEE01"));
    gUtil.WriteValue(QStringLiteral("NewType"), QStringLiteral("MacDeny"), QStringLiteral("AA:BB:CC:DD:EE:01"));
    EXPECT_EQ(GetMACAddress(adapters), QString()) << "both adapters with an address are denied";
    // The deny list is emptied again so that the next result depends on the preferred address
    // alone.
    gUtil.WriteValue(QStringLiteral("NewType"), QStringLiteral("MacDeny"), QString());
    UserStore::write(QStringLiteral("KVRNX"), QStringLiteral("Corvi"), QStringLiteral("MAC"), QStringLiteral("AA:BB:CC:DD:EE:02"));
    EXPECT_EQ(GetMACAddress(adapters), QStringLiteral("AABBCCDDEE01")) << "wlan0 has no address, so it is no candidate";

    // Without any adapter that has an address, the Ethernet adapters are the candidates.
    const QList<NetworkAdapter> offline = readAdapters(path(QStringLiteral("net")), {});
    EXPECT_EQ(GetNetworkAdapters(offline), QString());
    // The preferred address stored above now counts: wlan0 is in the Ethernet list, so its address
    // wins although the one ending in 01 is smaller.
    EXPECT_EQ(GetMACAddress(offline), QStringLiteral("AABBCCDDEE02"));
}
