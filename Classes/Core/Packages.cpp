/*
 * Keeps two records for each machine in the key-value store, an installed mark and a version, and
 * compares them with the version that `GameInfo` holds from the server. The mark and the version
 * are written by separate calls, and `needsDownload` is satisfied only when both are right.
 */
#include "Classes/Core/Packages.h"

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/GameSettings.h"
#include "Engine/Graphics/PictureCache.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Engine/Platform/PackageDownloader.h"
#include "Rules/MachineCatalogue.h"

namespace vorpa::packages {
namespace {

constexpr std::string_view kInstalledMark = "done";

// The kind's number is part of the stored key: number 7 gives "slot7" here and "slot7_res_ver"
// below. Renumbering a kind would detach it from its records.
std::string markKey(SlotKind kind) {
    return fmt::format("slot{}", toInt(kind));
}

std::string versionKey(SlotKind kind) {
    return fmt::format("slot{}_res_ver", toInt(kind));
}

bool hasPackage(SlotKind kind) {
    // The order matters: the catalogue is asked only about kinds that are machines.
    return isMachine(kind) && rules::machineEntry(kind).hasPackage();
}

}  // namespace

bool isInstalled(SlotKind kind) {
    return keyValueStore().getString(markKey(kind)) == kInstalledMark;
}

std::string installedVersion(SlotKind kind) {
    return keyValueStore().getString(versionKey(kind), "0");
}

std::string announcedVersion(SlotKind kind) {
    return hasPackage(kind) ? GameInfo::get(rules::machineEntry(kind).versionKey) : std::string();
}

bool needsDownload(SlotKind kind) {
    // Versions are compared as text and only for equality, so an older announced version also
    // calls for a download, and "1" differs from "1.0".
    return hasPackage(kind) && (!isInstalled(kind) || installedVersion(kind) != announcedVersion(kind));
}

// Leaves the installed mark as it is; `isInstalled` changes only through `noteInstalled` and
// `forget`.
void noteVersion(SlotKind kind, const std::string& version) {
    keyValueStore().setString(versionKey(kind), version);
    // The package may be newer than the lobby's last answer, and would then count as outdated however often it is
    // fetched.
    GameInfo::set(rules::machineEntry(kind).versionKey, version);
}

void noteInstalled(SlotKind kind) {
    keyValueStore().setString(markKey(kind), kInstalledMark);
}

void forget(SlotKind kind) {
    // Without a package there is no address to build for the downloader's own record below.
    if (!hasPackage(kind)) return;
    keyValueStore().erase(markKey(kind));
    keyValueStore().erase(versionKey(kind));
    PackageDownloader::forgetInstalledVersion(packageUrl(kind));
}

bool isDamaged(SlotKind kind) {
    return hasPackage(kind) && pictures().foundDamaged(rules::machineEntry(kind).folder);
}

std::string packageUrl(SlotKind kind) {
    return gameSettings().packageFolder + std::string(rules::machineEntry(kind).packageFile);
}

std::string versionUrl(SlotKind kind) {
    return gameSettings().packageFolder + std::string(rules::machineEntry(kind).versionFile);
}

}  // namespace vorpa::packages
