#pragma once

#include <functional>

#include "Classes/Core/NetworkLayer.h"
#include "Engine/Platform/SocialPlugin.h"

namespace vorpa {

/// The base of every popup: it bounces in, may dim the screen and take every touch, and removes itself when it closes.
/// It closes once. From then on its buttons, timers, actions and answers do nothing, and nothing stops it going.
class BasePopup : public NetworkLayer, public SocialListener {
public:
    using Block = std::function<void()>;

    static constexpr int kBonusChipRequest = 11;
    static constexpr int kShareReward = 2000;

    // What the buttons do. A close block runs in place of `close()`.

    void setTouchedMenu1Block(Block block) { _menu1Block = std::move(block); }
    void setTouchedMenu2Block(Block block) { _menu2Block = std::move(block); }
    void setTouchedCloseBlock(Block block) { _closeBlock = std::move(block); }
    virtual void touchMenu1(Node* sender = nullptr);
    virtual void touchMenu2(Node* sender = nullptr);
    virtual void touchClose(Node* sender = nullptr);

    /// Shrinks away and, inside a machine and with `advancePopupList`, lets the next queued popup open.
    virtual void close();
    /// The automatic close. Inside a machine it always lets the next queued popup open.
    virtual void popupDelete();
    bool isClosing() const { return _closing; }
    /// Calls `popupDelete` after `delay`, unless that is 0.
    void setDeleteDelay(Seconds delay);
    void cancelDeleteDelay();

    /// Hides this popup until `coverer` leaves the stage: a popup opened over it that is smaller would otherwise show
    /// this one's ribbon and close button around its own.
    void stepBackWhile(Interest coverer);

    /// Cancels the automatic close and asks the server for a share's reward, under the tag `kBonusChipRequest`.
    virtual void giveBonusChip(int amount = kShareReward);

    /// A spinner inside the popup, which leaves its buttons alone.
    void showLoadIndicator();
    void hideLoadIndicator();
    bool isDimShown() const { return _dimLayer && _dimLayer->isVisible(); }

    void onEnter() override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;

    void onAPI(const std::string& tag, const std::string& jsonText) override;
    void onSharedSuccess(const std::string& message) override;
    void onSharedFailed(const std::string& message) override;
    void onSharedCancel() override;

    // Set by the opener, or by a subclass before it calls `BasePopup::onEnter`.

    bool showDim = false;
    bool swallowTouches = false;
    bool skipOpenAnimation = false;
    bool playOpenSound = true;
    bool muteOpenSound = false;
    bool flyAway = false;  ///< the automatic close flies down to the control panel

    bool advancePopupList = false;  ///< `BasePopup::onEnter` sets it, so a subclass clears it afterwards
    bool menuEnabled = true;        ///< the first tap on a menu button clears it

protected:
    /// Takes the first touch of a button and refuses the rest; a call without a button always counts.
    static bool takeOnce(Node* sender);

    bool acceptsAnswers() const override { return !_closing; }
    /// Closes with an animation of the subclass's own. False, and nothing happens, if the popup is closing already.
    bool closeWith(const Action& animation);
    /// The same without the click.
    bool closeQuietlyWith(const Action& animation);

private:
    /// A modal popup hides the close buttons of the popups behind it until it leaves, so that only its own shows.
    void coverCloseButtonsBehind();
    void finishOpening();
    void runMenuBlock(const Block& block);

    Block _menu1Block;
    Block _menu2Block;
    Block _closeBlock;
    Ref<Node> _dimLayer;
    Ref<Node> _loadIndicator;
    bool _closing = false;
};

}  // namespace vorpa
