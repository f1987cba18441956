#pragma once

#include "Classes/Core/Events.h"
#include "Classes/TopBar/TicketDisplay.h"
#include "Engine/Scene/Layer.h"

namespace vorpa {

class BasePayoutMoney;
class HeadPopup;
class LevelUp;
class SlideNotification;

/// The strip across the top of the lobby, the rooms and the machines. Other screens reach it only by events, and what
/// it shows depends on which nodes its layout holds.
class TopMenu : public Layer {
public:
    static constexpr const char* kLayout = "res/MainUi/MainTopUI.lytb";

    /// Leaves the room or the machine. A machine's own exit button may use it too.
    static void touchExit();

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void onNodeLoaded() override;

private:
    void registerListeners();

    void touchVIP();
    void touchShop();
    void touchOption();
    void touchQNA();
    void touchNews() { dispatch(events::kShowNews); }
    void touchVorpaJackpot() { dispatch(events::kTouchVorpaJackpot); }
    void touchLevelInfo();
    void touchTicket();
    void receivedShowShop();

    // Balance, level and experience.
    void receivedIncreaseMoney(const MoneyChange& change);
    void receivedRefreshTopMenuInfo() { showInfo(); }
    void showInfo() { showInfoWithBalanceIncrement(true); }
    void showInfoWithBalanceIncrement(bool increment);
    void countBalanceTo(Chips target, Seconds duration);
    void showExperience(const ServerValue& userInfo, std::int64_t gained);
    void setExpProgress(double percent);

    // The timed bonuses, whose waits `GameInfo` runs down.
    void getQuickBonus();
    void getVorpaBonus();
    void announceReadyBonuses();

    // The jackpot wheel.
    void changeTier();
    void getTicket();
    void spinStart();
    void spinEnd();
    void showVorpaJackpot();
    void startJackpotLabel();
    void jackpotLabelCycle();
    void showJackpotNotification();

    Ref<BasePayoutMoney> _balance;
    Ref<BasePayoutMoney> _level;
    Ref<BasePayoutMoney> _jackpotMoney;
    Ref<Node> _userExpBar;
    Ref<Node> _levelInfoBox;
    Ref<BasePayoutMoney> _infoNextLevel;
    Ref<BasePayoutMoney> _infoCurrentExp;
    Ref<BasePayoutMoney> _infoNextExp;
    Ref<Node> _ticket;
    Ref<Node> _ticketInfoBox;
    Ref<Node> _saleAnimation;
    Ref<Node> _answered;
    Ref<LevelUp> _levelUpBox;
    Ref<Node> _quickBonusBox;
    Ref<Node> _vorpaJacpotWheel;
    Ref<HeadPopup> _headPopup;
    Ref<SlideNotification> _notification;
    TicketDisplay _tickets;
    bool _balanceHasCounted = false;
    bool _quickBonusArmed = false;
    bool _vorpaBonusArmed = false;
    std::size_t _jackpotLabelStep = 0;
};

}  // namespace vorpa
