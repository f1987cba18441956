#pragma once

#include <functional>
#include <span>
#include <vector>

#include "Classes/Games/BonusRound.h"
#include "Engine/Nodes/Button.h"

namespace vorpa {

/// A board of face-down items that the player opens one at a time, such as cards or coins. Each tap is one request of
/// the machine's round, and touches are locked from the tap until the board has shown what the answer found, or until
/// the round gives a failed request back. An answer tells the whole board and may end the pick, which then reveals what
/// the others held. A board that the server keeps half opened is taken up where it stands.
///
/// A board of the machine's own gives its items, its pictures and the shows between the steps.
class PickBoard : public Node {
public:
    struct Item {
        Ref<Button> button;
        /// As the machine numbers what an item can hold; 0 while it is not known.
        int content = 0;
        bool isOpen = false;
    };

    PickBoard();
    ~PickBoard() override;

    /// Every board that there is now, so that a look for one needs no walk through the scene.
    static std::span<PickBoard* const> existing();

    /// How the board asks: in `round`, by the request of a tap on an item (numbered from 1). `onFinished` follows the
    /// reveal.
    void connect(BonusRound& round, std::function<RequestParams(int item)> request, std::function<void()> onFinished);

    /// Whether a tap on an item face down would ask for it now.
    bool waitsForTap() const;
    bool isFinished() const { return _isFinished; }
    int itemCount() const { return static_cast<int>(_items.size()); }
    const Item& item(int number) const { return _items.at(number - 1); }

    /// The items' handler: a tap on the item numbered as the sender's tag, less `firstTag` and plus one.
    void tap(Node* sender);
    /// The tag of the first item's button, when a layout numbers them from other than 1.
    int firstTag = 1;

protected:
    /// Adds the next item, whose number is its place from 1.
    void addItem(Button* button) { _items.push_back({button}); }
    Item& itemAt(int number) { return _items.at(number - 1); }
    /// Starts a pick, or takes one up: the items as they stand, each drawn, and those face down open to a tap.
    void deal(const std::vector<Item>& items);

    // What a board of its own shows.

    /// How an item looks, face down or open, in the board's present state.
    virtual void drawItem(int number, bool canBeTapped);
    /// Whether the board takes a tap at all, such as until a factor is found.
    virtual bool takesTaps() const { return true; }
    /// Between the tap and the answer.
    virtual void showAsking(int) {}
    /// Reads an answer into the items; true when it ends the pick.
    virtual bool readAnswer(const ServerValue& answer) = 0;
    /// What the item that was tapped held; `done` follows.
    virtual void showFound(int, std::function<void()> done) { done(); }
    /// What the others held, at the end; `done` follows.
    virtual void showReveal(std::function<void()> done) { done(); }

private:
    void answered(int number, const ServerValue& answer);
    void drawAll();

    std::vector<Item> _items;
    BonusRound* _round = nullptr;
    std::function<RequestParams(int)> _request;
    std::function<void()> _onFinished;
    bool _isLocked = false;
    bool _isFinished = false;
};

}  // namespace vorpa
