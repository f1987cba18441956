#pragma once

#include <array>
#include <optional>

#include "Classes/Lobby/JackpotLabels.h"
#include "Classes/Widgets/Navigation.h"
#include "Engine/Scene/Node.h"
#include "Rules/SlotKind.h"

namespace vorpa {

class Button;
class DownloadSlot;
class ScrollView;

/// The lobby's row of machines. It orders the tiles by their lobby states, tells a tap on one from a drag of the row,
/// and scrolls to a machine on request. A tile's and a button's tag is its `SlotKind`.
class SlotScrollLayer : public Node, public MachineCarousel {
public:
    /// The offset of the row at which the jackpot wheel's tile is in the middle of the screen.
    static constexpr int kJackpotWheelOffset = -2716;
    static constexpr int kNoScroll = -1;

    /// The carousel on the stage, if any.
    static SlotScrollLayer* live();

    /// The offset that shows `GameInfo::currentSlotKind`, or `kNoScroll`.
    int getCurrentPos() const;
    void setSlotPos(SlotKind kind) override;
    SlotKind getNextIndex(SlotKind kind, bool forward) override;
    void playJackpotEntrance();

    void onEnter() override;
    void onExit() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;
    bool onTouchBegan(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;

private:
    struct Machine {
        Ref<Node> tile;
        Ref<DownloadSlot> download;
    };

    static void isCommingSoonPopup();

    void arrangeTiles();
    void recheckDownloadBadges();
    void scrollToLastMachine();
    void touchGame() {}
    Button* buttonAt(Vec2 location) const;

    /// The carousel slot of `kind`; `kMachineCount` when it has none, and nothing if an empty slot comes first.
    std::optional<int> findSlot(SlotKind kind) const;
    int offsetOfSlot(int slot) const;
    int offsetToShowSlot(int slot) const;
    ScrollView* scrollView() const;
    void scrollTo(int offset, std::string_view endKey);

    std::array<Machine, kMachineCount> _machines;         ///< by lobby position
    std::array<Ref<Button>, kMachineCount + 1> _buttons;  ///< likewise, and then the jackpot wheel's
    std::array<Vec2, kMachineCount> _slotPositions;       ///< by carousel slot, from the left
    std::array<Node*, kMachineCount> _orderedSlots{};     ///< likewise
    int _comingSoonCount = 0;
    Ref<Node> _jackpotWheelTile;
    JackpotLabels _jackpotLabels;
    const Button* _touchedButton = nullptr;
};

}  // namespace vorpa
