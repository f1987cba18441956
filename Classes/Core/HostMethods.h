#pragma once

#include <optional>
#include <string>

#include "Engine/Platform/HostBridge.h"

/// What the game asks of the application around it. A method that the host lacks does nothing and gives no text.
namespace vorpa::host {

/// The names and signatures, for a host to offer.
inline constexpr HostMethod<std::string(std::string, std::string)> kAesEncode{"AES_Encode"};
inline constexpr HostMethod<std::string()> kGetAppVersion{"getAppVersion"};
inline constexpr HostMethod<std::string()> kGetDevicesUUID{"getDevicesUUID"};
inline constexpr HostMethod<void()> kCheckAndroidPermission{"checkAndroidPermission"};
inline constexpr HostMethod<void(bool)> kSetPushState{"setPushState"};
inline constexpr HostMethod<void(int, int)> kSetLocalNotification{"setLocalNotification"};
inline constexpr HostMethod<void()> kGetPushID{"getPushID"};
inline constexpr HostMethod<void()> kClearPushID{"clearPushID"};
inline constexpr HostMethod<std::string()> kCallOffers{"callOffers"};
inline constexpr HostMethod<std::string()> kRequestCheck{"RequestCheck"};
inline constexpr HostMethod<void(std::string, std::string, std::string)> kSendPurchaseEvent{"sendPurchaseEventTapjoy"};

enum class Reminder { StampCard = 1, VorpaBonus = 2, QuickBonus = 3 };

std::string aesEncode(const std::string& text, const std::string& key);
std::optional<std::string> getAppVersion();
std::string getDevicesUUID();
void checkAndroidPermission();

void setPushState(bool on);
void setLocalNotification(Reminder reminder, int seconds);
/// The host answers through its entry point `setPushGiftID`.
void getPushID();
void clearPushID();

/// Opens the offer wall; false when the host has none.
bool callOffers();
/// The points earned on the offer wall, as decimal text.
std::optional<std::string> requestCheck();
void sendPurchaseEventTapjoy(const std::string& product, const std::string& receipt,
                             const std::string& cipheredPayload);

}  // namespace vorpa::host
