#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "Classes/Widgets/BasePopup.h"
#include "Engine/Layout/Layout.h"
#include "Rules/SlotKind.h"

namespace vorpa {

/// How a popup is opened. A switch that is left off keeps what the popup's class has chosen.
struct PopupOptions {
    bool showDim = false;
    bool swallowTouches = false;
    bool skipOpenAnimation = false;
    bool flyAway = false;
    bool muteOpenSound = false;
    Seconds deleteDelay = 0;
    int zOrder = 0;
    Node* parent = nullptr;  ///< the running scene when null
};

/// Puts a popup that has been read on the stage; false when there is no scene to put it on.
bool presentPopup(BasePopup& popup, const PopupOptions& options = {});

/// Reads a popup, lets `prepare` set its fields and puts it on the stage. Null when it cannot be read.
///
///     openPopup("res/Popup/options.lytb", {.showDim = true});
///     openPopup<ShareWild>("res/Popup/wild.lytb", {.deleteDelay = 4}, [&](ShareWild& popup) { popup.setChips(win); });
template <class Popup = BasePopup>
Popup* openPopup(std::string_view layout, const PopupOptions& options = {},
                 const std::type_identity_t<std::function<void(Popup&)>>& prepare = {}) {
    const Ref<Popup> popup = readLayout<Popup>(layout);
    if (!popup) return nullptr;
    if (prepare) prepare(*popup);
    return presentPopup(*popup, options) ? popup.get() : nullptr;
}

/// The scenes that are read whole from a layout.
namespace scenes {
inline constexpr std::string_view kLogin = "res/MainUi/LoginScene.lytb";
inline constexpr std::string_view kLobby = "res/MainUi/MainUI.lytb";
inline constexpr std::string_view kMachineRoom = "res/MainUi/SlotLobbyScene.lytb";
}  // namespace scenes

/// Replaces the running scene with one that holds what `layout` reads, as a screen leads to another by its path.
void openScene(std::string_view layout);

/// The way into the loading scene, which asks the server for what the lobby, a jackpot wheel or a machine needs. The
/// launch step provides it, so that a screen leads anywhere without knowing that scene.
struct LoadingRoad {
    std::function<void(SlotKind destination)> open;
};

/// Replaces the running scene with the loading scene that leads to `destination`.
void openLoading(SlotKind destination);

}  // namespace vorpa
