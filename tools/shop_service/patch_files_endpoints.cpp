/*
 * Serves the installer and its detached signature from a PatchFilesState, whose base64 texts are
 * decoded from the seed. Both handlers look at the state again at each request, so a fault set
 * while the service runs shows in the next answer. Empty bytes give a 404, and the faults change
 * only the copy that goes out, not the stored bytes.
 */
#include "shop_service/patch_files.h"

#include <QByteArray>
#include <QJsonObject>

namespace shop {

PatchFilesState PatchFilesState::fromSeed(const QJsonObject& seed)
{
    PatchFilesState state;
    const QJsonObject section = seed.value(QStringLiteral("patchFiles")).toObject();
    state.installer = QByteArray::fromBase64(section.value(QStringLiteral("installer")).toString().toLatin1()).toStdString();
    state.signature = QByteArray::fromBase64(section.value(QStringLiteral("signature")).toString().toLatin1()).toStdString();
    return state;
}

void registerPatchFileEndpoints(ShopService& service)
{
    using Answer = ShopService::RawAnswer;
    // The name is read once, here: both paths stay as registered even if fileName changes later.
    const std::string name = service.withLock([](ShopService& s) { return s.state<PatchFilesState>().fileName; });
    auto notFound = [] {
        Answer answer;
        answer.status = 404;
        answer.body = "<html><body>404 Not Found</body></html>";
        answer.contentType = "text/html";
        return answer;
    };
    service.onRaw("/cc/" + name, [&service, notFound](const Request&) {
        PatchFilesState& files = service.state<PatchFilesState>();
        // Counted before the checks, so a 404 counts too, and StallFirst set after an earlier
        // request stalls nothing.
        ++files.installerRequests;
        if (files.fault == PatchFilesState::Fault::Missing || files.installer.empty())
            return notFound();
        Answer answer;
        answer.body = files.installer;
        switch (files.fault) {
        case PatchFilesState::Fault::Slow:
            answer.chunkDelayMs = 40;
            break;
        case PatchFilesState::Fault::StallFirst:
            answer.stall = files.installerRequests == 1;
            break;
        // Half of the bytes, rounded down: 1001 become 500.
        case PatchFilesState::Fault::Short:
            answer.body.resize(answer.body.size() / 2);
            break;
        default:
            break;
        }
        return answer;
    });
    service.onRaw("/cc/" + name + ".sig", [&service, notFound](const Request&) {
        PatchFilesState& files = service.state<PatchFilesState>();
        if (files.fault == PatchFilesState::Fault::Missing || files.signature.empty())
            return notFound();
        Answer answer;
        answer.body = files.signature;
        // XOR with a nonzero value is sure to change the first byte, and the length stays the
        // same.
        if (files.fault == PatchFilesState::Fault::WrongSignature && !answer.body.empty())
            answer.body[0] = char(answer.body[0] ^ 0x5a);
        return answer;
    });
}

} // namespace shop
