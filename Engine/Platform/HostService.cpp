/*
 * Hands out host-facing services through the director; the two plugins go through `hostService`,
 * which throws when the director has none.
 */
#include "Engine/Platform/HostService.h"

#include "Engine/Platform/HostBridge.h"
#include "Engine/Platform/PurchasePlugin.h"
#include "Engine/Platform/SocialPlugin.h"

namespace vorpa {

HostBridge& hostBridge() {
    return director().service<HostBridge>();
}

PurchasePlugin& purchasePlugin() {
    return hostService<PurchasePlugin>();
}

SocialPlugin& socialPlugin() {
    return hostService<SocialPlugin>();
}

}  // namespace vorpa
