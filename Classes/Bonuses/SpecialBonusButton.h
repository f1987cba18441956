#pragma once

#include <string_view>

#include "Classes/Core/Countdown.h"
#include "Classes/Core/Events.h"
#include "Engine/Nodes/Sprite.h"

namespace vorpa {

class Label;

/// The picture of an entry of the special-bonus hub, which plays the timelines of its own layout.
class SpecialBonusButton : public Sprite {
public:
    void setAnimation(std::string_view name) { playTimeline(name); }
};

/// An entry that waits out its game's cool-down and then tells the hub, on every tick, that it may open.
class BonusCountdownButton : public SpecialBonusButton {
public:
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

protected:
    struct Terms {
        int (*leftTime)();
        std::string_view readyText;
        Event<> ready;
    };
    explicit BonusCountdownButton(Terms terms) : _terms(terms) {}

private:
    void update();

    Terms _terms;
    Ref<Label> _leftTimeLabel;
    Countdown _wait;
};

class WheelOfLuckButton : public BonusCountdownButton {
public:
    WheelOfLuckButton();
};

class RedOrBlueButton : public BonusCountdownButton {
public:
    RedOrBlueButton();
};

}  // namespace vorpa
