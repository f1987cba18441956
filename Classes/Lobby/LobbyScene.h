#pragma once

#include "Classes/Core/Events.h"
#include "Classes/Core/NetworkLayer.h"
#include "Classes/Core/PushGiftScreen.h"
#include "Classes/Lobby/ExitPrompt.h"
#include "Classes/Lobby/PopupChain.h"
#include "Engine/Scene/Scene.h"
#include "Rules/SlotKind.h"

namespace vorpa {

class ScrollView;

/// The screen between two games. It opens what its carousel, its bars and its offers ask for, and it posts the
/// requests whose answers must outlive a popup.
class LobbyScene : public NetworkLayer, public PushGiftScreen {
public:
    static Ref<Scene> createScene();
    /// The lobby on the stage, if any.
    static LobbyScene* live();

    // What the host asks for.
    void checkTapjoy();
    void openPushGiftPopup();
    void showIndicator();
    void hideIndicator();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

    void requestSuccess() override;
    void requestFailed() override;

private:
    /// An offer that runs out: its button, the countdown beside it, and the keys of its time left and of its flag.
    struct Offer {
        std::string_view key;
        std::string_view flagKey;
        Ref<Node> icon;
        Ref<Node> button;

        void setVisible(bool visible) const;
        void showIfRunning() const;
        void end() const;
    };

    void registerListeners();
    void placeEventWidgets();
    Node* dropOnFloor(std::string_view layout);
    void onKeyReleased() { _exitPrompt.show(*this); }
    void visitPage(const PageVisit& visit);
    /// Counts chips that the server has paid on the bar, and keeps them for the screens that come next.
    void credit(Chips chips);

    void continuePopupList();
    void showPopupList();
    /// Opens the popup list once no finger is on the screen, so that no popup takes a tap begun before it.
    void showPopupListAfterTouch();

    void touchGame(Node* button);
    void touchDownloadButton(SlotKind kind) { showResDownloadManager(kind); }
    void showResDownloadManager(SlotKind kind);
    void touchVorpaJackpot();
    void receivedVorpaJackpot();
    void scrollToJackpotWheel();
    void playJackpotEntrance(bool stopsMusic);
    void setScrollEnabled(bool enabled);

    void receivedShowNews();
    void receivedFriendList();
    void receivedTourney();
    void receivedSpecial();
    void touchSale();
    void touchFirstPurchase();
    void touchAmazingDeal();
    void touchChipPlansButton();
    void receivedPurchasedFirst() { _firstPurchase.end(); }
    void receivedAmazingDeal() { _amazingDeal.end(); }

    void receivePushGift();
    void clearSavedPushID();

    Ref<Node> _lobbyBgi;
    Ref<ScrollView> _slotScrollView;
    Ref<Node> _halloweenImg;
    Ref<Node> _indicator;
    Offer _firstPurchase{"first_purchase", "show_first_purchase", {}, {}};
    Offer _amazingDeal{"amazing_deal", "show_amazing_deal", {}, {}};
    ExitPrompt _exitPrompt;
    VisitPopups _shownPopups;
    bool _jackpotScrollBusy = false;
    int _earnedPoints = 0;
};

}  // namespace vorpa
