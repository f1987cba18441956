#include "Classes/Games/CountJackpotLabels.h"

#include <algorithm>

#include "Classes/Core/Text.h"

namespace vorpa {
namespace {

constexpr std::string_view kFeedTimer = "refresh_jackpot_pool";

}  // namespace

void CountJackpotLabels::add(int count, Label* label, Node* caption) {
    if (label) _labels.push_back({count, label, caption});
}

void CountJackpotLabels::showPage(std::size_t page) {
    _page = page;
    for (std::size_t index = 0; index < _pages.size(); ++index) {
        for (const int count : _pages[index]) {
            const auto jackpot = std::ranges::find(_labels, count, &Jackpot::count);
            if (jackpot == _labels.end()) continue;
            jackpot->label->setVisible(index == page);
            if (jackpot->caption) jackpot->caption->setVisible(index == page);
        }
    }
}

void CountJackpotLabels::start(Node& owner, std::function<Chips()> bet) {
    _bet = std::move(bet);
    // So that they never show nothing, before the first feed.
    write();
    owner.after(kFeedTimer, kFirstFeed, [this, &owner] {
        feed();
        owner.every(kFeedTimer, kInterval, [this] { feed(); });
    });
}

void CountJackpotLabels::feed() {
    if (!_pages.empty()) showPage((_page + 1) % _pages.size());
    write();
}

void CountJackpotLabels::write() {
    for (const Jackpot& jackpot : _labels) {
        jackpot.label->setText(moneyString(amountOf(jackpot.count), true));
    }
}

}  // namespace vorpa
