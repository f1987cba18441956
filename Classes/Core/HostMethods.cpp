/*
 * Forwards each function to the host bridge under its method constant from the header. A call that
 * yields no text comes back as an empty text, an empty optional or false, depending on what the
 * caller has to tell apart.
 */
#include "Classes/Core/HostMethods.h"

namespace vorpa::host {

std::string aesEncode(const std::string& text, const std::string& key) {
    return hostBridge().call(kAesEncode, text, key).value_or("");
}

std::optional<std::string> getAppVersion() {
    return hostBridge().call(kGetAppVersion);
}

std::string getDevicesUUID() {
    return hostBridge().call(kGetDevicesUUID).value_or("");
}

void checkAndroidPermission() {
    hostBridge().call(kCheckAndroidPermission);
}

void setPushState(bool on) {
    hostBridge().call(kSetPushState, on);
}

// The reminder travels as its number, `QuickBonus` as 3, so renumbering the enum changes what the
// host receives.
void setLocalNotification(Reminder reminder, int seconds) {
    hostBridge().call(kSetLocalNotification, static_cast<int>(reminder), seconds);
}

void getPushID() {
    hostBridge().call(kGetPushID);
}

void clearPushID() {
    hostBridge().call(kClearPushID);
}

bool callOffers() {
    // Only the presence of a text counts: an empty one is still true.
    return hostBridge().call(kCallOffers).has_value();
}

std::optional<std::string> requestCheck() {
    return hostBridge().call(kRequestCheck);
}

void sendPurchaseEventTapjoy(const std::string& product, const std::string& receipt,
                             const std::string& cipheredPayload) {
    hostBridge().call(kSendPurchaseEvent, product, receipt, cipheredPayload);
}

}  // namespace vorpa::host
