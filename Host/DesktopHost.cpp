/*
 * Answers the game's calls to its host on a desktop, where there are no push messages and no offer
 * wall. The constructor offers a handler for each method to hostBridge, in three groups. Most
 * handlers report the call through note and then give a fixed or locally kept answer, some of them
 * by calling back into entry.
 */
#include "Host/DesktopHost.h"

#include <utility>

#include <fmt/format.h>

#include "Classes/App/LobbyEntries.h"
#include "Classes/Core/HostMethods.h"
#include "Engine/Base/Log.h"
#include "Host/KeptId.h"
#include "Wire/Cipher.h"

namespace vorpa {

namespace {

constexpr char kDeviceIdKey[] = "host_device_id";

}  // namespace

std::string DesktopHost::version() {
    return VORPA_VERSION;
}

// The handlers capture this, so the host must outlive every call that the bridge makes to them.
DesktopHost::DesktopHost(Observer observer) : _observer(std::move(observer)) {
    offerIdentity();
    offerNotifications();
    offerAdvertising();
}

void DesktopHost::earnOfferWallPoints(int points) {
    // Points add up here until the game asks for them through kRequestCheck.
    _offerWallPoints += points;
    entry::setEarnedCurrencyState(true);
}

template <class Signature>
void DesktopHost::note(HostMethod<Signature> method, std::vector<std::string> arguments) const {
    logging::trace("host: {}({})", method.name, fmt::join(arguments, ", "));
    // The arguments are moved only now, after the trace has read them. The observer may be empty.
    if (_observer) _observer({std::string(method.name), std::move(arguments)});
}

void DesktopHost::offerIdentity() {
    // These two are offered as plain functions, so calls to them are neither traced nor observed.
    hostBridge().offer(host::kAesEncode, encipher);
    hostBridge().offer(host::kGetAppVersion, version);
    hostBridge().offer(host::kGetDevicesUUID, [this] {
        note(host::kGetDevicesUUID);
        return keptId(kDeviceIdKey);
    });
    hostBridge().offer(host::kCheckAndroidPermission, [this] { note(host::kCheckAndroidPermission); });
}

void DesktopHost::offerNotifications() {
    hostBridge().offer(host::kSetPushState, [this](bool on) { note(host::kSetPushState, {fmt::to_string(on)}); });
    hostBridge().offer(host::kSetLocalNotification, [this](int kind, int seconds) {
        note(host::kSetLocalNotification, {std::to_string(kind), std::to_string(seconds)});
    });
    hostBridge().offer(host::kGetPushID, [this] {
        note(host::kGetPushID);
        entry::setPushGiftID(0);  // no push message brings a gift here
    });
    hostBridge().offer(host::kClearPushID, [this] { note(host::kClearPushID); });
}

void DesktopHost::offerAdvertising() {
    hostBridge().offer(host::kRequestCheck, [this] {
        note(host::kRequestCheck);
        // Handing the points over resets them, so they are paid once: after earning 30 and 20 the
        // first check answers "50" and the next "0".
        return std::to_string(std::exchange(_offerWallPoints, 0));
    });
    hostBridge().offer(host::kCallOffers, [this] {
        note(host::kCallOffers);
        entry::hideIndicator();  // no wall opens, so there is nothing to wait for
        entry::tellNoOfferWall();
        return std::string();
    });
    // Only the record is noted; the other two arguments are accepted, to fit the signature, and
    // dropped.
    hostBridge().offer(host::kSendPurchaseEvent,
                       [this](const std::string& record, auto, auto) { note(host::kSendPurchaseEvent, {record}); });
}

}  // namespace vorpa
