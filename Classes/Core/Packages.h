#pragma once

#include <string>

#include "Rules/SlotKind.h"

/// What this device has of each machine's package.
namespace vorpa::packages {

/// Whether some version of the package has been installed.
bool isInstalled(SlotKind kind);
/// "0" before the first download.
std::string installedVersion(SlotKind kind);
/// The version that the server named last; empty when it named none.
std::string announcedVersion(SlotKind kind);

/// Whether the machine has a package that is missing or is not the announced one. False for what is not a machine.
bool needsDownload(SlotKind kind);

void noteVersion(SlotKind kind, const std::string& version);
void noteInstalled(SlotKind kind);
/// Whether a picture of the installed package would not decode, when it was read or drawn.
bool isDamaged(SlotKind kind);
/// Counts the package as never installed, so that the next tap downloads it again whatever its version. For one that
/// installed but from which the machine cannot be opened.
void forget(SlotKind kind);

/// Where the package server keeps the machine's zip and its version text. Only for a machine with a package.
std::string packageUrl(SlotKind kind);
std::string versionUrl(SlotKind kind);

}  // namespace vorpa::packages
