#pragma once

#include "Classes/Bonuses/DailyBonusPrize.h"
#include "Classes/Core/NetworkLayer.h"

namespace vorpa {

class Label;

/// The two wheels of the Vorpa bonus. They ask the server as soon as they are open, turn to the segments it chose and
/// hand the prize to the result popup; then they go. They have no buttons: a failed spin takes them away too.
class DailyBonus : public NetworkLayer {
public:
    static constexpr const char* kLayout = "res/DailyWheel/daily_wheel.lytb";
    static constexpr Vec2 kOpeningPoint{820, 170};

    /// Starts the twelve hours' wait afresh and puts a wheel on `parent`. A failed spin gives the old wait back.
    static DailyBonus* open(Node& parent, int zOrder = 0);

    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void requestSuccess() override;
    void requestFailed() override { giveUp(); }

private:
    /// A layer is placed by its corner; this one is placed by its centre.
    Vec2 cornerFor(Vec2 centre) const;
    void startSpin();
    void spin(int firstIndex, int secondIndex);
    /// Marks the segments under the pointers and says what they paid.
    void showLanding();
    void showResult();
    void handOver();
    void close();
    void giveUp();

    Ref<Node> _firstWheel;
    Ref<Node> _secondWheel;
    Ref<Node> _landingMarks;
    Ref<Label> _paidLabel;
    int firstIndex = 0;
    int secondIndex = 0;
    DailyBonusPrize _prize;
    int _previousWait = 0;
    bool _waitsForShare = false;
    bool _handedOver = false;
};

}  // namespace vorpa
