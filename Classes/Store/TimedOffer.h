#pragma once

#include <cstdint>
#include <string>

#include "Classes/Core/Events.h"
#include "Classes/Widgets/SellingPopup.h"

namespace vorpa {

class Label;

/// An offer that the server makes one player for a while: it asks for the offer's terms, counts its time down and
/// closes when it runs out, or once it has been bought, when the lobby hears that it has ended.
class TimedOffer : public SellingPopup {
public:
    void onNodeLoaded() override;
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;
    void touchMenu1(Node* sender = nullptr) override;

protected:
    struct Offer {
        std::string_view infoKind;  ///< of the "user_info" that asks for the terms
        std::string_view timeKey;   ///< where `GameInfo` keeps the seconds left
        Event<> endEvent;
    };

    TimedOffer(Terms terms, Offer offer) : SellingPopup(terms), _offer(offer) {}

    /// Shows the terms of the answer, and names what the buy button buys.
    virtual void showTerms(const ServerValue& response) = 0;

    std::string productName;

private:
    void receivedAnswer() override;
    void purchaseCompleted() override;
    void showTimeLeft();

    Offer _offer;
    Ref<Label> _timeLabel;
    int _leftSeconds = 0;
    std::int64_t _startTime = 0;
};

/// The countdown beside an offer's button in the lobby. When it runs out it tells the lobby, which hides both.
class OfferBadge : public BasePopup {
public:
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

protected:
    OfferBadge(std::string_view timeKey, Event<> endEvent, bool popsIn)
        : _timeKey(timeKey), _endEvent(endEvent), _popsIn(popsIn) {}

private:
    void update();

    std::string_view _timeKey;
    Event<> _endEvent;
    bool _popsIn;
    Ref<Label> _leftTimeLabel;
};

}  // namespace vorpa
