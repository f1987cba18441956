/*
 * Runs a pick from tap to reveal: a tap locks the board and asks the round, the answer is read and
 * shown, and then the board either unlocks or finishes. _isLocked and _isFinished drive this, and
 * the buttons are redrawn after each change because waitsForTap() decides which are enabled.
 * Boards also enter themselves in a shared list for as long as they live.
 */
#include "Classes/Games/PickBoard.h"

#include <vector>

namespace vorpa {

namespace {

std::vector<PickBoard*>& boards() {
    static std::vector<PickBoard*> all;
    return all;
}

}  // namespace

PickBoard::PickBoard() {
    boards().push_back(this);
}

PickBoard::~PickBoard() {
    std::erase(boards(), this);
}

// The span views the live list, so creating or destroying a board can invalidate it.
std::span<PickBoard* const> PickBoard::existing() {
    return boards();
}

void PickBoard::connect(BonusRound& round, std::function<RequestParams(int)> request,
                        std::function<void()> onFinished) {
    _round = &round;
    _request = std::move(request);
    _onFinished = std::move(onFinished);
}

bool PickBoard::waitsForTap() const {
    return _round && !_isLocked && !_isFinished && takesTaps() && isVisible();
}

void PickBoard::deal(const std::vector<Item>& items) {
    // Stops at the shorter of the two lists; items beyond it keep their former state.
    for (std::size_t index = 0; index < _items.size() && index < items.size(); ++index) {
        _items[index].content = items[index].content;
        _items[index].isOpen = items[index].isOpen;
    }
    _isLocked = false;
    _isFinished = false;
    drawAll();
}

void PickBoard::tap(Node* sender) {
    // With a firstTag of 10, a tag of 12 means item 3. A null sender becomes 0, which the range
    // check refuses before item() is reached.
    const int number = sender ? sender->tag() - firstTag + 1 : 0;
    if (!waitsForTap() || number < 1 || number > itemCount() || item(number).isOpen) return;
    _isLocked = true;
    drawAll();
    showAsking(number);
    _round->ask(
        _request(number), [this, number](const ServerValue& answer) { answered(number, answer); },
        [this] {
            // As it was before the tap.
            _isLocked = false;
            drawAll();
        });
}

void PickBoard::answered(int number, const ServerValue& answer) {
    // An answer is dropped if the board was dealt anew in the meantime, as dealing takes the lock
    // off.
    if (!_isLocked || _isFinished) return;
    const bool ends = readAnswer(answer);
    showFound(number, [this, ends] {
        _isLocked = false;
        if (!ends) return drawAll();
        // From here this flag keeps taps out during the reveal, in place of the lock.
        _isFinished = true;
        drawAll();
        showReveal([this] {
            _round->end();
            if (_onFinished) _onFinished();
        });
    });
}

void PickBoard::drawAll() {
    for (int number = 1; number <= itemCount(); ++number) {
        drawItem(number, !item(number).isOpen && waitsForTap());
    }
}

void PickBoard::drawItem(int number, bool canBeTapped) {
    itemAt(number).button->setEnabled(canBeTapped);
}

}  // namespace vorpa
