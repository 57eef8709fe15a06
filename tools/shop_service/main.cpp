// The stand-in shop service as a program: serves the demo shop on 127.0.0.1 until killed. Its
// options and the faults it plays are below, in the tables that `shop_service --help` prints.
#include "shop_service/patch_files.h"
#include "shop_service/shop_service.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

namespace {

// A fault that an option plays on a path, by the name the option gives it.
struct FaultKind
{
    // The word after the colon on the command line, also printed in the help. It has to be unique
    // within its table only: "500" and "drop" stand in both tables and mean different faults.
    const char* name;
    shop::Fault fault;
    const char* says;
    const char* text = ""; // what a Fault::Text page holds
};

// --before-work PATH:KIND: the answer in place of the work, which is not done.
constexpr FaultKind kBeforeWork[] = {
    {"500", shop::Fault::Status500, "a 500 page"},
    {"403", shop::Fault::Status403, "the web server's 403 page (refused before any script ran)"},
    {"refusal", shop::Fault::Refusal, "200 \"<result>실패</result>\": the service refused the request"},
    {"warning", shop::Fault::Text, "200 with PHP's warning page (its database down) in place of the answer",
     shop::kPhpWarningText},
    {"blank", shop::Fault::EmptyBody, "200 with nothing in it"},
    {"drop", shop::Fault::Drop, "the answer begun, then the connection dropped"},
    {"hang", shop::Fault::Hang, "the connection taken and never answered"},
};
// --after-work PATH:KIND: the work is done, its answer does not come back whole.
constexpr FaultKind kAfterWork[] = {
    {"500", shop::Fault::Status500WithAnswer, "a 500 page holding the answer (the script died after its work)"},
    {"504", shop::Fault::GatewayTimeout, "a gateway's 504 page (it stopped waiting for the script)"},
    {"drop", shop::Fault::DropAfterWork, "the connection dropped before the answer is whole"},
    {"stall", shop::Fault::StallAfterWork, "the connection held and nothing sent, past any time-out"},
};
// --slow, --slow-after-work, --drip, --trickle PATH:MS: the normal answer, late or in pieces.
struct TimedKind
{
    // The option as typed, dashes included: main compares it with the argument, and the help
    // prints it.
    const char* option;
    shop::Fault fault;
    const char* says;
};
// Both the parsing in main and the help read this table, so a new timed fault needs just a row
// here.
constexpr TimedKind kTimed[] = {
    {"--slow", shop::Fault::Slow, "answered MS milliseconds late (to watch a window while it waits)"},
    {"--slow-after-work", shop::Fault::SlowAfterWork, "the work done at once, its answer MS milliseconds late"},
    {"--drip", shop::Fault::Drip, "the answer begun at once, then a byte every MS milliseconds"},
    {"--trickle", shop::Fault::Trickle, "the answer 16 bytes at a time, MS milliseconds before each piece"},
};

// Prints one table of kinds, from begin up to but not including end, under the option that takes
// them.
void printKinds(const char* option, const FaultKind* begin, const FaultKind* end, const char* says)
{
    std::printf("  %s PATH:KIND\n      %s\n", option, says);
    for (const FaultKind* kind = begin; kind != end; ++kind)
        std::printf("        %-8s %s\n", kind->name, kind->says);
}

// The options are fixed text, while the faults come from the tables above, so the help lists the
// kinds that main accepts. A new plain option has to be added to the text by hand.
void printHelp()
{
    std::printf(
        "usage: shop_service --certs DIR [--seed PATH] [--port N] [--http] [--downloads DIR] [FAULT ...]\n"
        "The stand-in of the shop's web service: serves one shop on 127.0.0.1 until it is killed.\n"
        "\n"
        "  --certs DIR      the HTTPS certificates: ca.pem (the CA a client trusts), server.pem,\n"
        "                   server.key; made in DIR when missing (needed unless --http)\n"
        "  --seed PATH      the shop's data: a JSON file, or a folder of them (tools/shop_service/demo_seed);\n"
        "                   without it the shop is empty\n"
        "  --port N         the port to listen on (a free one when not given: the first line names it)\n"
        "  --http           plain HTTP instead of HTTPS\n"
        "  --downloads DIR  the download folder \"/cc/\" serves DIR's installer, signature and manifest\n"
        "  -h, --help       this text\n"
        "\n"
        "Faults, each for one PATH (\"/vbPHP/SNSLoad.php\", say) or \"*\" for every path; a later fault\n"
        "for the same path takes the place of an earlier one, and a path's own comes before \"*\":\n");
    for (const TimedKind& timed : kTimed)
        std::printf("  %s PATH:MS\n      %s\n", timed.option, timed.says);
    printKinds("--before-work", std::begin(kBeforeWork), std::end(kBeforeWork),
               "the work is not done; in its place KIND answers:");
    printKinds("--after-work", std::begin(kAfterWork), std::end(kAfterWork),
               "the work is done, then KIND comes in place of its answer:");
    std::printf("  --gateway-timeout PATH\n      the same as --after-work PATH:504\n"
                "\n"
                "scripts/run passes TNHALL_DEMO_SERVICE_ARGS to it, e.g.\n"
                "  TNHALL_DEMO_SERVICE_ARGS=\"--before-work /program/waitsave.php:warning --slow /vbPHP/SNSLoad.php:3000\" scripts/run\n");
}

// For a wrong command line: main returns this 2, while a seed, certificates or a port that fail
// give 1, so a script can tell the two apart.
int fail(const QString& message)
{
    std::fprintf(stderr, "shop_service: %s (shop_service --help)\n", qPrintable(message));
    return 2;
}

// PATH:VALUE split at its last colon; false when either part is empty.
bool splitPathValue(const QString& argument, std::string* path, QString* value)
{
    const qsizetype colon = argument.lastIndexOf(QLatin1Char(':'));
    // No colon gives -1 and an empty path gives 0, so one test covers both; a colon in the last
    // place means an empty value. path and value are not written in these cases.
    if (colon <= 0 || colon == argument.size() - 1)
        return false;
    *path = argument.left(colon).toStdString();
    *value = argument.mid(colon + 1);
    return true;
}

struct PathFault
{
    // The path as given on the command line, or "*" for all paths.
    std::string path;
    shop::Fault fault;
    // Stays 0 for the faults that take no time.
    int delayMs = 0;
    std::string text;
};

} // namespace

int main(int argc, char** argv)
{
    // Made first, so it is destroyed after the service, and so that the event loop exists before
    // the service starts.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    shop::ShopService::Options options;
    QString seedPath;
    // Kept in the order given and handed over once the service exists. The order matters, because
    // a later fault for a path replaces an earlier one.
    QList<PathFault> faults;
    std::string downloadFolder;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        // Ends the program at once, so nothing after it is looked at; a wrong option before it is
        // still reported first.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            printHelp();
            return 0;
        }
        if (arg == QLatin1String("--http")) {
            options.https = false;
            continue;
        }
        // Looked up once and used twice: to accept the option here, and to pick its branch and its
        // fault below.
        const auto timed = std::find_if(std::begin(kTimed), std::end(kTimed),
                                        [&](const TimedKind& k) { return arg == QLatin1String(k.option); });
        // The options that take a value, apart from the timed ones. A new one needs its name here
        // and a branch of its own below, since the last branch treats whatever is left as
        // --downloads.
        static const QStringList valued = {QStringLiteral("--seed"),  QStringLiteral("--certs"),
                                           QStringLiteral("--port"),  QStringLiteral("--before-work"),
                                           QStringLiteral("--after-work"), QStringLiteral("--gateway-timeout"),
                                           QStringLiteral("--downloads")};
        if (timed == std::end(kTimed) && !valued.contains(arg))
            return fail(QStringLiteral("no option %1").arg(arg));
        if (i + 1 >= args.size())
            return fail(QStringLiteral("%1 wants a value").arg(arg));
        // Steps over the value so that the loop does not read it as an option. The value is taken
        // whatever it looks like: after --seed, even "--http" is a path.
        const QString next = args.at(++i);
        if (arg == QLatin1String("--seed")) {
            seedPath = next;
        } else if (arg == QLatin1String("--certs")) {
            options.certDir = next;
        } else if (arg == QLatin1String("--port")) {
            bool ok = false;
            options.port = next.toInt(&ok);
            // 0 is refused although it often stands for any free port; for that, the option is
            // left out.
            if (!ok || options.port <= 0 || options.port > 65535)
                return fail(QStringLiteral("--port wants a port number, not \"%1\"").arg(next));
        } else if (timed != std::end(kTimed)) {
            std::string path;
            QString ms;
            bool ok = false;
            // When the split fails, ok stays false, so a missing colon and a bad number end in the
            // same message. A delay of 0 is refused as well.
            const int delayMs = splitPathValue(next, &path, &ms) ? ms.toInt(&ok) : 0;
            if (!ok || delayMs <= 0)
                return fail(QStringLiteral("%1 wants PATH:MS, not \"%2\"").arg(arg, next));
            faults.append({path, timed->fault, delayMs, {}});
        } else if (arg == QLatin1String("--before-work") || arg == QLatin1String("--after-work")) {
            // The two options differ only in the table they search, so the same word can mean two
            // faults: "drop" is Drop before the work and DropAfterWork after it.
            const bool after = arg == QLatin1String("--after-work");
            const FaultKind* begin = after ? std::begin(kAfterWork) : std::begin(kBeforeWork);
            const FaultKind* end = after ? std::end(kAfterWork) : std::end(kBeforeWork);
            std::string path;
            QString name;
            const bool split = splitPathValue(next, &path, &name);
            // A failed split matches no row, so it is reported in the same way as an unknown kind.
            const FaultKind* kind =
                std::find_if(begin, end, [&](const FaultKind& k) { return split && name == QLatin1String(k.name); });
            if (kind == end)
                return fail(QStringLiteral("%1 wants PATH:KIND, not \"%2\"").arg(arg, next));
            faults.append({path, kind->fault, 0, kind->text});
        } else if (arg == QLatin1String("--gateway-timeout")) {
            // The whole value is the path here. It is not split, so a colon in it stays part of
            // the path.
            faults.append({next.toStdString(), shop::Fault::GatewayTimeout, 0, {}});
        } else { // --downloads
            // Turns the name into the bytes the file system uses for it, as the folder is kept in
            // a std::string.
            downloadFolder = QFile::encodeName(next).toStdString();
        }
    }
    // Done after all the options are read and before the service is made, because the service
    // takes the seed from its options.
    if (!seedPath.isEmpty()) {
        QString error;
        if (!shop::loadSeed(seedPath, &options.seed, &error)) {
            std::fprintf(stderr, "shop_service: %s\n", qPrintable(error));
            return 1;
        }
    }
    // Checked after the loop, so --http and --certs may come in either order. With --http a
    // certificate folder is not needed, and none is filled.
    if (options.https) {
        if (options.certDir.isEmpty())
            return fail(QStringLiteral("--certs DIR is needed (or --http)"));
        QString error;
        if (!shop::makeTestCertificates(options.certDir, &error)) {
            std::fprintf(stderr, "shop_service: %s\n", qPrintable(error));
            return 1;
        }
    }
    shop::ShopService service(options);
    // The faults are set before start(), so the very first request already meets them.
    for (const PathFault& fault : faults)
        service.setFault(fault.path, fault.fault, fault.delayMs, fault.text);
    // Without --downloads the folder keeps the value PatchFilesState starts with.
    if (!downloadFolder.empty())
        service.withLock([&](shop::ShopService& s) { s.state<shop::PatchFilesState>().folder = downloadFolder; });
    if (!service.start()) {
        std::fprintf(stderr, "shop_service: cannot listen\n");
        return 1;
    }
    // Printed after start() has succeeded, so the line also tells a waiting script that the
    // service is listening, and on which port when none was given.
    std::printf("shop_service: serving on %s\n", qPrintable(service.baseUrl()));
    // Output to a pipe or a file is buffered; without the flush the line could stay unseen for as
    // long as the event loop runs.
    std::fflush(stdout);
    return app.exec();
}
