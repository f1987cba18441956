#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Platform/HostBridge.h"

namespace vorpa {

/// A call that the game made of its host. Keys and receipts are left out of the arguments.
struct HostCall {
    std::string name;
    std::vector<std::string> arguments;

    bool operator==(const HostCall&) const = default;
};

/// The host methods on a desktop, which has no push service, notifications or offer wall: those calls are logged.
class DesktopHost {
public:
    using Observer = std::function<void(const HostCall&)>;

    static std::string version();

    /// Offers the methods on the run's bridge.
    explicit DesktopHost(Observer observer);

    /// Tells the game that the offer wall has points for it to collect.
    void earnOfferWallPoints(int points);

private:
    void offerIdentity();
    void offerNotifications();
    void offerAdvertising();
    template <class Signature>
    void note(HostMethod<Signature> method, std::vector<std::string> arguments = {}) const;

    Observer _observer;
    int _offerWallPoints = 0;
};

}  // namespace vorpa
