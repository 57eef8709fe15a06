#pragma once

#include "shop_service/shop_service.h"

#include <string>

namespace shop {

// The vendor's download folder "/cc/": the installer, its detached signature (file name +
// ".sig") and its signed release manifest (file name + ".manifest"), with the ways a download can
// go wrong for the tests.
struct PatchFilesState
{
    enum class Fault
    {
        None,
        Slow,           // the installer trickles in
        StallFirst,     // the first request of the installer never gets an answer
        Short,          // the installer ends half way
        WrongSignature, // the signature belongs to other bytes
        Missing,        // 404 for every file
    };

    std::string fileName = "VelmorQM_Last.EXE";
    std::string installer;
    std::string signature;
    std::string manifest;
    Fault fault = Fault::None;
    int installerRequests = 0;
    // A folder whose files are served in place of the seed's (the demo's published release):
    // read at each request, so a release published while the service runs is served at once.
    std::string folder;

    static PatchFilesState fromSeed(const QJsonObject& seed);
};

} // namespace shop
