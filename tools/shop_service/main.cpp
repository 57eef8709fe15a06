// The stand-in shop service as a program: serves the demo shop on 127.0.0.1 until killed.
//   shop_service --seed demo_seed/ (a folder of JSON files, or one file) --certs DIR [--port N] [--http]
//                [--slow PATH:MS ...] (PATH answered MS milliseconds late, "*" every path: to watch
//                what the program shows while it waits)
//                [--drip PATH:MS ...] (PATH's answer begun at once, then sent a byte every MS
//                milliseconds)
//                [--gateway-timeout PATH ...] (PATH does its work, then a gateway's 504 page comes back)
//                [--after-work PATH:KIND ...] (PATH does its work, then KIND: "500" a 500 page holding the
//                answer, "504" a gateway's page, "drop" the connection dropped, "stall" nothing at all)
//                [--downloads DIR] (the download folder "/cc/" serves DIR's installer, signature and manifest)
#include "shop_service/patch_files.h"
#include "shop_service/shop_service.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    shop::ShopService::Options options;
    QString seedPath;
    struct SlowPath
    {
        std::string path;
        shop::Fault fault;
        int delayMs;
    };
    QList<SlowPath> slowPaths;
    QList<std::string> gatewayPaths;
    QList<SlowPath> afterWorkPaths;
    std::string downloadFolder;
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (arg == QLatin1String("--seed")) {
            seedPath = next;
            ++i;
        } else if (arg == QLatin1String("--certs")) {
            options.certDir = next;
            ++i;
        } else if (arg == QLatin1String("--port")) {
            options.port = next.toInt();
            ++i;
        } else if (arg == QLatin1String("--http")) {
            options.https = false;
        } else if (arg == QLatin1String("--slow") || arg == QLatin1String("--drip")) {
            const qsizetype colon = next.lastIndexOf(QLatin1Char(':'));
            bool ok = false;
            const int delayMs = colon > 0 ? next.mid(colon + 1).toInt(&ok) : 0;
            if (!ok || delayMs <= 0) {
                std::fprintf(stderr, "shop_service: %s wants PATH:MS, not \"%s\"\n", qPrintable(arg), qPrintable(next));
                return 1;
            }
            const shop::Fault fault = arg == QLatin1String("--drip") ? shop::Fault::Drip : shop::Fault::Slow;
            slowPaths.append({next.left(colon).toStdString(), fault, delayMs});
            ++i;
        } else if (arg == QLatin1String("--gateway-timeout")) {
            gatewayPaths.append(next.toStdString());
            ++i;
        } else if (arg == QLatin1String("--after-work")) {
            const qsizetype colon = next.lastIndexOf(QLatin1Char(':'));
            const QString kind = colon > 0 ? next.mid(colon + 1) : QString();
            static const QList<std::pair<QString, shop::Fault>> kinds = {
                {QStringLiteral("500"), shop::Fault::Status500WithAnswer},
                {QStringLiteral("504"), shop::Fault::GatewayTimeout},
                {QStringLiteral("drop"), shop::Fault::DropAfterWork},
                {QStringLiteral("stall"), shop::Fault::StallAfterWork}};
            const auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == kind; });
            if (found == kinds.end()) {
                std::fprintf(stderr, "shop_service: --after-work wants PATH:500|504|drop|stall, not \"%s\"\n",
                             qPrintable(next));
                return 1;
            }
            afterWorkPaths.append({next.left(colon).toStdString(), found->second, 0});
            ++i;
        } else if (arg == QLatin1String("--downloads")) {
            downloadFolder = QFile::encodeName(next).toStdString();
            ++i;
        }
    }
    if (!seedPath.isEmpty()) {
        QString error;
        if (!shop::loadSeed(seedPath, &options.seed, &error)) {
            std::fprintf(stderr, "shop_service: %s\n", qPrintable(error));
            return 1;
        }
    }
    if (options.https) {
        QString error;
        if (options.certDir.isEmpty() || !shop::makeTestCertificates(options.certDir, &error)) {
            std::fprintf(stderr, "shop_service: %s\n", qPrintable(error.isEmpty() ? QStringLiteral("--certs DIR is needed") : error));
            return 1;
        }
    }
    shop::ShopService service(options);
    for (const SlowPath& slow : slowPaths)
        service.setFault(slow.path, slow.fault, slow.delayMs);
    for (const std::string& path : gatewayPaths)
        service.setFault(path, shop::Fault::GatewayTimeout);
    for (const SlowPath& afterWork : afterWorkPaths)
        service.setFault(afterWork.path, afterWork.fault);
    if (!downloadFolder.empty())
        service.withLock([&](shop::ShopService& s) { s.state<shop::PatchFilesState>().folder = downloadFolder; });
    std::printf("shop_service: serving on %s\n", options.https ? "https" : "http");
    std::fflush(stdout);
    if (!service.runBlocking()) {
        std::fprintf(stderr, "shop_service: cannot listen\n");
        return 1;
    }
    return 0;
}
