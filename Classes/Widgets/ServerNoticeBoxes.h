#pragma once

#include "Classes/Core/ServerNotices.h"

namespace vorpa {

/// Shows the server's notices in message boxes, in place of the busy indicator.
class ServerNoticeBoxes : public ServerNotices {
public:
    void showReason(const std::string& reason, bool endsApplication) override;
    void showUpdate(const std::string& message, bool isOptional) override;
    void showMaintenance(const std::string& message) override;
};

}  // namespace vorpa
