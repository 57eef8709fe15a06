/*
 * Serves an installer and, beside it, its signature and manifest, and can act out failing
 * downloads through the fault set in PatchFilesState. The bytes come from a folder on disk when
 * one is set and the file opens, otherwise from the seed. The paths are fixed at registration,
 * while contents and fault are read again for each request.
 */
#include "shop_service/patch_files.h"

#include <QByteArray>
#include <QFile>
#include <QJsonObject>

namespace shop {

namespace {

// The file of that name in the files' folder, when there is one; otherwise the given bytes.
std::string servedBytes(const PatchFilesState& files, const std::string& name, const std::string& seeded)
{
    // The file is read at each call, so a replaced file is served from the next request on. A file
    // that opens but is empty does not fall back to the seeded bytes; the handlers then answer
    // 404.
    if (files.folder.empty())
        return seeded;
    QFile file(QString::fromStdString(files.folder + "/" + name));
    if (!file.open(QIODevice::ReadOnly))
        return seeded;
    return file.readAll().toStdString();
}

} // namespace

// Installer and signature are base64 in the seed because they are raw bytes; the manifest is plain
// text. Missing entries become empty strings.
PatchFilesState PatchFilesState::fromSeed(const QJsonObject& seed)
{
    PatchFilesState state;
    const QJsonObject section = seed.value(QStringLiteral("patchFiles")).toObject();
    state.installer = QByteArray::fromBase64(section.value(QStringLiteral("installer")).toString().toLatin1()).toStdString();
    state.signature = QByteArray::fromBase64(section.value(QStringLiteral("signature")).toString().toLatin1()).toStdString();
    state.manifest = section.value(QStringLiteral("manifest")).toString().toStdString();
    return state;
}

void registerPatchFileEndpoints(ShopService& service)
{
    using Answer = ShopService::RawAnswer;
    // Copied once and built into the paths, so a later change of fileName does not move them.
    const std::string name = service.withLock([](ShopService& s) { return s.state<PatchFilesState>().fileName; });
    auto notFound = [] {
        Answer answer;
        answer.status = 404;
        answer.body = "<html><body>404 Not Found</body></html>";
        answer.contentType = "text/html";
        return answer;
    };
    service.onRaw("/cc/" + name, [&service, notFound, name](const Request&) {
        PatchFilesState& files = service.state<PatchFilesState>();
        // Counted before anything can return, so requests answered with 404 count too. StallFirst
        // relies on this: only request number 1 stalls, and a retry is served normally.
        ++files.installerRequests;
        Answer answer;
        answer.body = servedBytes(files, name, files.installer);
        if (files.fault == PatchFilesState::Fault::Missing || answer.body.empty())
            return notFound();
        switch (files.fault) {
        case PatchFilesState::Fault::Slow:
            answer.chunkDelayMs = 40;
            break;
        case PatchFilesState::Fault::StallFirst:
            answer.stall = files.installerRequests == 1;
            break;
        case PatchFilesState::Fault::Short:
            // Cuts the body to its first half, rounded down: 1001 bytes become 500.
            answer.body.resize(answer.body.size() / 2);
            break;
        default:
            break;
        }
        return answer;
    });
    // The small files beside the installer: its signature and its release manifest.
    const auto beside = [&service, notFound, name](const std::string& suffix, std::string PatchFilesState::*seeded) {
        // name, suffix and the member pointer are captured by value because the handler outlives
        // this call. The member pointer picks which seeded text to read from the state at request
        // time.
        service.onRaw("/cc/" + name + suffix, [&service, notFound, name, suffix, seeded](const Request&) {
            PatchFilesState& files = service.state<PatchFilesState>();
            Answer answer;
            answer.body = servedBytes(files, name + suffix, files.*seeded);
            if (files.fault == PatchFilesState::Fault::Missing || answer.body.empty())
                return notFound();
            // XOR with a value other than zero always changes the byte, 0x00 to 0x5a for example,
            // while the length stays the same. The check above guarantees that there is a first
            // byte.
            if (suffix == ".sig" && files.fault == PatchFilesState::Fault::WrongSignature)
                answer.body[0] = char(answer.body[0] ^ 0x5a);
            return answer;
        });
    };
    beside(".sig", &PatchFilesState::signature);
    beside(".manifest", &PatchFilesState::manifest);
}

} // namespace shop
