/*
 * Keeps jackpot amounts on screen in step with the bet and the pool. `start` stores the bet's
 * source, writes once and sets the timer; each `feed` then turns the page and writes again. Text
 * labels change at once, while figures count through `countTo`. The timer's callbacks hold this
 * object and the owner by reference, so both must outlive it.
 */
#include "Classes/Games/CountJackpotLabels.h"

#include <algorithm>

#include "Classes/Core/Text.h"
#include "Classes/Widgets/BasePayoutMoney.h"

namespace vorpa {
namespace {

constexpr std::string_view kFeedTimer = "refresh_jackpot_pool";

void countTo(BasePayoutMoney& figure, Chips amount, bool countsUpFirst) {
    // A running count is judged by its target, so feeding the same amount again does not restart
    // it. A figure at 400 on its way to 1000 ignores another 1000, but 1200 starts a new count
    // from 400.
    const Chips shown = figure.isCounting() ? figure.targetValue() : figure.currentValue();
    if (shown == 0 && !countsUpFirst) return figure.increaseTo(amount, amount, 0);
    if (amount > shown) figure.increaseTo(amount, figure.currentValue(), CountJackpotLabels::kCountDuration);
    if (amount < shown) figure.decreaseTo(amount, figure.currentValue(), CountJackpotLabels::kCountDuration);
}

}  // namespace

void CountJackpotLabels::add(int count, Label* label, Node* caption) {
    if (label) _labels.push_back({count, label, caption});
}

void CountJackpotLabels::add(int count, BasePayoutMoney* figure, float width) {
    if (!figure) return;
    // The limit is in the figure's unscaled units: a width of 200 at scale 0.5 allows 400.
    if (width > 0) figure->setMaxWidth(width / figure->scale().x);
    _labels.push_back({.count = count, .figure = figure});
}

void CountJackpotLabels::showPage(std::size_t page) {
    _page = page;
    for (std::size_t index = 0; index < _pages.size(); ++index) {
        for (const int count : _pages[index]) {
            const auto jackpot = std::ranges::find(_labels, count, &Jackpot::count);
            if (jackpot == _labels.end()) continue;
            if (jackpot->label) jackpot->label->setVisible(index == page);
            if (jackpot->caption) jackpot->caption->setVisible(index == page);
        }
    }
}

void CountJackpotLabels::start(Node& owner, std::function<Chips()> bet) {
    _bet = std::move(bet);
    // So that they never show nothing, before the first feed.
    write();
    if (!_feeding.onTimer) return;
    owner.after(kFeedTimer, kFirstFeed, [this, &owner] {
        feed();
        owner.every(kFeedTimer, kInterval, [this] { feed(); });
    });
}

void CountJackpotLabels::feed() {
    // The check also keeps the remainder from dividing by zero; of three pages, 2 is followed by
    // 0.
    if (!_pages.empty()) showPage((_page + 1) % _pages.size());
    write();
}

void CountJackpotLabels::write() {
    for (const Jackpot& jackpot : _labels) {
        const Chips amount = amountOf(jackpot.count);
        if (jackpot.label) jackpot.label->setText(moneyString(amount, true));
        if (!jackpot.figure) continue;
        countTo(*jackpot.figure, amount, _feeding.countsUpFirst);
    }
}

}  // namespace vorpa
