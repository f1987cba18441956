#pragma once

#include <array>

#include "Classes/Bonuses/SpecialBonus.h"

namespace vorpa {

class Button;
class Sprite;

/// The seven-day stamp card: a stamp a day, each worth more, and a share from the sixth on.
class PlayDailyWin : public SpecialBonus {
public:
    static constexpr int kDays = 7;
    enum Request { kCardInfo = 0, kCollect = 1 };

    void onEnter() override;
    void onNodeLoaded() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    Handler onResolveControlSelector(Node* target, std::string_view name) override;
    void requestSuccess() override;
    void requestFailed() override;

private:
    struct Day {
        Ref<Button> claimBtn;
        Ref<Node> claimSprite;
        Ref<Node> touchableEffect;
        Ref<BasePayoutMoney> moneyLabel;
        Ref<Node> dayGrayImg;
    };

    void showCard();
    void collected();
    void showNextStampNote(bool shown);
    void showStampShare();
    void touchCollect();
    void touchHelp();
    void touchDay() {}

    std::array<Day, kDays> _days;
    Ref<Node> _collectBtn;
    Ref<Node> _nextStampNote;  ///< says when the next stamp comes, while there is none to collect
    Ref<Node> _helpMessageNode;
    int _canStamp = 0;
    int _day = 0;
    bool _isCollected = false;
};

}  // namespace vorpa
