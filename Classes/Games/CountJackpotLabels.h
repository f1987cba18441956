#pragma once

#include <functional>
#include <vector>

#include "Engine/Nodes/Label.h"
#include "Rules/CountJackpots.h"

namespace vorpa {

class BasePayoutMoney;

/// When the labels of `CountJackpotLabels` are written.
struct JackpotFeeding {
    /// Whether the first amounts count up from nothing, as the machine opens, rather than standing at once.
    bool countsUpFirst = false;
    /// Whether they are fed every `CountJackpotLabels::kInterval`; otherwise only where the machine writes them.
    bool onTimer = true;
};

/// The labels of a machine's jackpots by count, which follow its bet and its shared pool by the rules' formula. Some
/// are always shown and the others a page at a time, each with its caption; the page turns whenever they are fed.
class CountJackpotLabels {
public:
    static constexpr Seconds kInterval = 3;
    static constexpr Seconds kFirstFeed = 0.1;
    static constexpr Seconds kCountDuration = 3;

    explicit CountJackpotLabels(const rules::CountJackpots& jackpots, JackpotFeeding feeding = {})
        : _jackpots(jackpots), _feeding(feeding) {}

    /// The label of the jackpot of `count`, with the caption that is shown and hidden with it, if any.
    void add(int count, Label* label, Node* caption = nullptr);
    /// A figure in a machine's digits, which counts to each new amount over `kCountDuration`; where `width` is not 0,
    /// it is drawn smaller than its own scale where its amount would be wider than that.
    void add(int count, BasePayoutMoney* figure, float width = 0);
    /// The counts of each page, shown in turn; a count on no page is always shown.
    void setPages(std::vector<std::vector<int>> pages) { _pages = std::move(pages); }
    void showPage(std::size_t page);

    /// Writes the labels, and unless `JackpotFeeding::onTimer` is off feeds them on `owner` every `kInterval`, first
    /// after `kFirstFeed`: the page turns and each label is written from `bet()`.
    void start(Node& owner, std::function<Chips()> bet);
    void setPool(Chips pool) { _pool = pool; }
    Chips pool() const { return _pool; }
    /// What the label of `count` shows, as a number.
    Chips amountOf(int count) const { return _jackpots.label(count, _bet ? _bet() : 0, _pool); }
    void write();

private:
    struct Jackpot {
        int count = 0;
        Ref<Label> label;
        Ref<Node> caption;
        Ref<BasePayoutMoney> figure;
    };

    void feed();

    const rules::CountJackpots& _jackpots;
    JackpotFeeding _feeding;
    std::vector<Jackpot> _labels;
    std::vector<std::vector<int>> _pages;
    std::size_t _page = 0;
    std::function<Chips()> _bet;
    Chips _pool = 0;
};

}  // namespace vorpa
