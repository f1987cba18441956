#pragma once

#include <string>

namespace vorpa {

/// How the request layer puts the server's word in front of the player. The launch step provides one.
class ServerNotices {
public:
    virtual ~ServerNotices() = default;

    virtual void showReason(const std::string& reason, bool endsApplication) = 0;
    virtual void showUpdate(const std::string& message, bool isOptional) = 0;
    virtual void showMaintenance(const std::string& message) = 0;
};

}  // namespace vorpa
