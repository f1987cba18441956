/*
 * Takes a popup from its bounce in to its removal. `onEnter` starts the opening, `finishOpening`
 * dims the screen and raises the popup, and `close`, `popupDelete` and a subclass's own animation
 * meet in `closeQuietlyWith`, where `_closing` lets only the first through. Popups behind this one
 * are found by walking the running scene, and their close buttons come back once it has left. The
 * closing and these restorations run as steps of the director, so stopping a node's actions
 * doesn't end them.
 */
#include "Classes/Widgets/BasePopup.h"

#include <algorithm>

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Core/Sounds.h"
#include "Classes/Widgets/Indicator.h"
#include "Classes/Widgets/PopActions.h"
#include "Classes/Widgets/ZOrder.h"
#include "Engine/Director.h"
#include "Engine/Layout/Binders.h"
#include "Engine/Layout/Layout.h"
#include "Engine/Nodes/Button.h"
#include "Engine/Nodes/ColorLayer.h"
#include "Engine/Scene/Scene.h"

namespace vorpa {
namespace {

constexpr Color kDimColor{0, 0, 0, 150};
constexpr Seconds kAnimationTime = 0.25;
constexpr float kClosedScale = 0.2f;
constexpr Vec2 kFlyAwayPoint{480, 170};
constexpr int kDeleteDelayTag = 50;

/// The dimmed backdrop. It fills the screen however the popup that holds it is placed or scaled.
class Backdrop : public ColorLayer {
public:
    Backdrop() : ColorLayer(kDimColor) { setVisible(false); }

protected:
    // The identity transform stands in for the popup's own, and only the tint is passed on.
    void draw(Canvas& canvas, const DrawState& state) override { ColorLayer::draw(canvas, {Transform{}, state.tint}); }
};

void ignoreTouchesBelow(const Node& node) {
    for (Node* child : node.children()) {
        child->stopListeningToTouches();
        ignoreTouchesBelow(*child);
    }
}

void showNextQueuedPopup() {
    if (!GameInfo::getInstance().inLobby) dispatch(events::kShowInGamePopupList);
}

/// The node's ancestors, from the scene down to the node itself.
std::vector<const Node*> lineOf(const Node& node) {
    std::vector<const Node*> line;
    for (const Node* step = &node; step; step = step->parent())
        line.insert(line.begin(), step);
    return line;
}

/// Whether `back` is drawn before `front`: it holds `front`, or its branch of the scene is drawn first.
bool drawsBehind(const Node& back, const Node& front) {
    const auto backLine = lineOf(back);
    const auto frontLine = lineOf(front);
    // Both lines start at the root, so the first difference is where the branches part. For scene,
    // A, P and scene, B, Q that is A and B, two children of one parent, whose order decides for P
    // and Q.
    const auto [backStep, frontStep] =
        std::mismatch(backLine.begin(), backLine.end(), frontLine.begin(), frontLine.end());
    // Nothing in common, or `front` holds `back` or is the same node. The checks for an end have
    // to come before the steps are dereferenced.
    if (backStep == backLine.begin() || frontStep == frontLine.end()) return false;
    if (backStep == backLine.end()) return true;
    const Node& backSibling = **backStep;
    const Node& frontSibling = **frontStep;
    if (backSibling.zOrder() != frontSibling.zOrder()) return backSibling.zOrder() < frontSibling.zOrder();
    const auto& siblings = backSibling.parent()->children();
    const auto indexOf = [&siblings](const Node& sibling) {
        return std::find_if(siblings.begin(), siblings.end(),
                            [&](const Ref<Node>& child) { return child.get() == &sibling; });
    };
    return indexOf(backSibling) < indexOf(frontSibling);
}

/// Hides the shown close buttons of `node`'s own, not those of a popup inside it.
void hideCloseButtons(Node& node, std::vector<Ref<Node>>& hidden) {
    // A popup nested in `node` is passed over because `collectPopups` lists it separately. The
    // covering popup may itself be nested like this, and it has to keep its button.
    for (Node* child : node.children()) {
        if (child->name() == "close" && child->isVisible()) {
            // Only shown buttons are noted, so one hidden for another reason stays hidden
            // afterwards.
            child->setVisible(false);
            hidden.emplace_back(child);
        } else if (!dynamic_cast<BasePopup*>(child)) {
            hideCloseButtons(*child, hidden);
        }
    }
}

void collectPopups(Node& node, std::vector<BasePopup*>& popups) {
    for (Node* child : node.children()) {
        if (auto* popup = dynamic_cast<BasePopup*>(child)) popups.push_back(popup);
        collectPopups(*child, popups);
    }
}

}  // namespace

void BasePopup::onEnter() {
    NetworkLayer::onEnter();
    if (swallowTouches) listenToTouches();
    if (playOpenSound && !muteOpenSound) playEffect(sounds::kPopupOpen);
    if (!_dimLayer) _dimLayer = addChild(create<Backdrop>(), -1);

    if (skipOpenAnimation) {
        finishOpening();
    } else {
        setScale(0);
        run(act::sequence({
            act::parallel({act::popIn(), act::fadeIn(kAnimationTime)}),
            act::call([this] { finishOpening(); }),
        }));
    }
    advancePopupList = true;
    if ((showDim || swallowTouches) && isVisible()) coverCloseButtonsBehind();
}

void BasePopup::coverCloseButtonsBehind() {
    Scene* scene = director().runningScene();
    if (!scene) return;
    std::vector<BasePopup*> popups;
    collectPopups(*scene, popups);
    for (BasePopup* behind : popups) {
        if (behind == this || behind->isClosing() || !drawsBehind(*behind, *this)) continue;
        std::vector<Ref<Node>> hidden;
        hideCloseButtons(*behind, hidden);
        if (hidden.empty()) continue;
        // The popup behind keeps the step, and the step holds the buttons. `back` has them shown
        // only once, so whoever hides them later isn't overruled at each step.
        behind->keep(director().eachStep([coverer = presence(), hidden = std::move(hidden), back = false]() mutable {
            if (back || coverer) return;
            back = true;
            for (const Ref<Node>& button : hidden)
                button->setVisible(true);
        }));
    }
}

void BasePopup::finishOpening() {
    if (!showDim) return;
    _dimLayer->setVisible(true);
    // Never lowers an order that is already higher.
    setZOrder(std::max(zOrder(), z::kPopup));
    // Raised now, it may have come over popups that it was drawn beneath while it opened.
    if (isVisible()) coverCloseButtonsBehind();
}

void BasePopup::stepBackWhile(Interest coverer) {
    setVisible(false);
    keep(director().eachStep([this, coverer, back = false]() mutable {
        if (back || coverer) return;
        back = true;
        setVisible(true);
    }));
}

Handler BasePopup::onResolveControlSelector(Node*, std::string_view name) {
    return HandlerBinder{this, name}("touchClose", &BasePopup::touchClose)("touchMenu1", &BasePopup::touchMenu1)(
        "touchMenu2", &BasePopup::touchMenu2);
}

void BasePopup::touchMenu1(Node*) {
    runMenuBlock(_menu1Block);
}

void BasePopup::touchMenu2(Node*) {
    runMenuBlock(_menu2Block);
}

void BasePopup::runMenuBlock(const Block& block) {
    if (_closing) return;
    // Both menu buttons share `menuEnabled`: after a tap on either, further taps still click but
    // run no block until it is set again.
    playButtonSound();
    // A copy, because a block may set another.
    if (std::exchange(menuEnabled, false) && block) Block{block}();
}

void BasePopup::touchClose(Node*) {
    if (_closing) return;
    // The block takes over entirely: unless it closes the popup itself, the popup stays open.
    if (_closeBlock) {
        Block{_closeBlock}();
    } else {
        close();
    }
}

bool BasePopup::takeOnce(Node* sender) {
    auto* button = dynamic_cast<Button*>(sender);
    if (!button) return true;
    if (!button->isEnabled()) return false;
    button->setEnabled(false);
    return true;
}

void BasePopup::close() {
    // `closeWith` returns once the animation is set up, so the next popup is asked for while this
    // one still shrinks. A second call gets false and asks for nothing.
    if (closeWith(act::popOut(kClosedScale)) && advancePopupList) showNextQueuedPopup();
}

void BasePopup::popupDelete() {
    const Action flight =
        act::parallel({act::scaleTo(kAnimationTime, kClosedScale), act::moveTo(kAnimationTime, kFlyAwayPoint)});
    if (closeWith(flyAway ? flight : act::popOut(kClosedScale))) showNextQueuedPopup();
}

bool BasePopup::closeWith(const Action& animation) {
    // Looked at before `closeQuietlyWith` sets the flag, so that a repeated call makes no sound.
    if (!_closing) playButtonSound();
    return closeQuietlyWith(animation);
}

bool BasePopup::closeQuietlyWith(const Action& animation) {
    if (std::exchange(_closing, true)) return false;
    if (_dimLayer) _dimLayer->setVisible(false);
    // This reaches only what lies below the popup; the popup's own listening, if `onEnter` began
    // it, isn't stopped here.
    ignoreTouchesBelow(*this);
    cancelAllTimers();
    // A pending `setDeleteDelay` goes too, as it is an action of this node.
    stopAllActions();

    // The director plays the animation, not this node, so that nothing done to the node's own actions can freeze it.
    struct Closing {
        Action animation;
        Action::Room room;
        Action::Player* play = nullptr;
        Seconds elapsed = 0;
    };
    static constexpr bool kNeverStopped = false;
    // Shared with the step, so that the action, its room and the player that `start` returns
    // outlive this call and stay in place until the animation is over.
    const auto closing = std::make_shared<Closing>(animation);
    closing->play = &closing->animation.start({*this, kNeverStopped}, closing->room);
    keep(director().eachStep([this, closing] {
        cancelAllTimers();
        stopAllActions();
        closing->elapsed += kStep;
        const Seconds duration = closing->animation.duration();
        // The last call gets the exact duration, so that the animation ends in its final state
        // even if a step overshoots: at 0.3 of 0.25 seconds the player is given 0.25.
        const bool isOver = hasCome(duration, closing->elapsed);
        (*closing->play)(isOver ? duration : closing->elapsed);
        if (isOver) removeFromParent();
    }));
    return true;
}

void BasePopup::setDeleteDelay(Seconds delay) {
    // One automatic close at a time: a new delay replaces the last, and 0 or less just cancels it.
    cancelDeleteDelay();
    if (delay > 0) run(act::sequence({act::delay(delay), act::call([this] { popupDelete(); })}), kDeleteDelayTag);
}

void BasePopup::cancelDeleteDelay() {
    stopAction(kDeleteDelayTag);
}

void BasePopup::giveBonusChip(int amount) {
    // An automatic close would set `_closing`, and `acceptsAnswers` would then refuse the reply.
    cancelDeleteDelay();
    post(kBonusChipRequest, "receive", {{"kind", "bonus_chip"}, {"money", amount}});
}

void BasePopup::showLoadIndicator() {
    hideLoadIndicator();
    _loadIndicator = addChild(readLayout("res/MainUi/LoadIndicator.lytb"));
    if (_loadIndicator) _loadIndicator->setPosition(contentSize().center());
}

void BasePopup::hideLoadIndicator() {
    if (_loadIndicator) _loadIndicator->removeFromParent();
    _loadIndicator = nullptr;
}

void BasePopup::onAPI(const std::string& tag, const std::string&) {
    if (tag != "share") return;
    Indicator::hideIndicator();
    // Asks for the default reward, 2000. The three outcomes below just close the popup and ask for
    // none.
    giveBonusChip();
}

void BasePopup::onSharedSuccess(const std::string&) {
    close();
}

void BasePopup::onSharedFailed(const std::string&) {
    close();
}

void BasePopup::onSharedCancel() {
    close();
}

}  // namespace vorpa
