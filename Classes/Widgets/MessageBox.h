#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Classes/Widgets/MiniPopup.h"

namespace vorpa {

/// What a message box says and offers. A button closes the box and then runs its callback, if it has one; wrap a
/// callback in `guarded` when the box may outlive whoever opens it.
struct MessageBox {
    std::string message;
    std::optional<YesButton> yes;
    std::optional<NoButton> no;  ///< only beside a confirm button
    std::function<void()> onYes;
    std::function<void()> onNo;
    bool dim = false;
    bool noCoinText = false;
    bool staysOpenOnYes = false;
};

/// Opens a message box over everything that the running scene shows.
///
///     showMessageBox({.message = "Leave?", .yes = YesButton::Yes, .no = NoButton::No, .onYes = leave});
MiniPopup* showMessageBox(const MessageBox& box);

/// A box with an OK button.
MiniPopup* showMessage(std::string message, std::function<void()> onOk = {});

/// A box without buttons that goes by itself.
MiniPopup* showBriefMessage(std::string message, Seconds duration = 2);

/// Messages that several screens show.
namespace messages {
inline constexpr const char* kCheckConnection = "Please check your connection and try again.";
inline constexpr const char* kLoginToShare =
    "To share your achievement, \nyou have to login with \nyour Facebook account.";
inline constexpr const char* kLoginToInvite = "You have to login with \nyour Facebook account.";
}  // namespace messages

}  // namespace vorpa
