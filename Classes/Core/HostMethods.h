#pragma once

#include <string>

#include "Engine/Platform/HostBridge.h"

/// The methods that the game asks of its host, through `hostBridge().call(host::kName, arguments...)`.
namespace vorpa::host {

using Text = const std::string&;

inline constexpr HostMethod<std::string(Text text, Text key)> kAesEncode{"AES_Encode"};
inline constexpr HostMethod<std::string()> kGetAppVersion{"getAppVersion"};
inline constexpr HostMethod<std::string()> kGetDevicesUuid{"getDevicesUUID"};
inline constexpr HostMethod<void()> kCheckAndroidPermission{"checkAndroidPermission"};
inline constexpr HostMethod<void(bool on)> kSetPushState{"setPushState"};
inline constexpr HostMethod<void(int kind, int seconds)> kSetLocalNotification{"setLocalNotification"};
/// The host answers through the entry point `setPushGiftID`.
inline constexpr HostMethod<void()> kGetPushId{"getPushID"};
inline constexpr HostMethod<void()> kClearPushId{"clearPushID"};
/// Gives the points earned in the offer wall, as decimal text.
inline constexpr HostMethod<std::string()> kRequestCheck{"RequestCheck"};
inline constexpr HostMethod<std::string()> kCallOffers{"callOffers"};
inline constexpr HostMethod<void(Text record, Text receipt, Text cipheredPayload)> kSendPurchaseEvent{
    "sendPurchaseEventTapjoy"};

}  // namespace vorpa::host
