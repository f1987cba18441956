/*
 * Drives the climbing jackpot figures on the lobby tiles. A row of kFigures ties a label's name to
 * a machine, a font and a rule that turns the pool into a figure, and the row's index is shared by
 * `_labels`, `_isTakenUp` and the kept figures. Labels are bound first, then setUp gives them
 * their first figure, and each update starts the counts of one phase. keepShown saves the figures
 * in a director service, where the next setUp finds them.
 */
#include "Classes/Lobby/JackpotLabels.h"

#include <algorithm>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/BaseBMLabel.h"
#include "Classes/Widgets/BasePayoutMoney.h"
#include "Engine/Director.h"
#include "Rules/MachineCatalogue.h"

namespace vorpa {
namespace {

// A full round takes 50 + 60 + 40 = 150 seconds. Climb::marks needs one entry more than this
// array, because a phase counts from its own mark to the next.
constexpr std::array<Seconds, 3> kPhaseTimes{50, 60, 40};

/// Far above any real pool, and low enough for every sum and conversion below.
constexpr Chips kLargestPool = std::numeric_limits<Chips>::max() / 4;

// The figures are worked out in single precision, as the machines do theirs.

Chips part(float base, float fraction) {
    return static_cast<Chips>(base * fraction);
}

// A fraction of 1 returns the pool untouched, since a float holds whole numbers exactly only up to
// 16,777,216 and would round larger pools.
Chips ofPool(Chips pool, float fraction) {
    return fraction == 1 ? pool : part(static_cast<float>(pool), fraction);
}

// The seed is added before the fraction is taken: a pool of 4,000,000 at 0.85 shows 17,000,000.
Chips ofSeededPool(Chips pool, float fraction) {
    return ofPool(pool + 16'000'000, fraction);
}

// The fixed part is scaled along with the pool: 100,000,000 gives a base of about 236,500,000
// before the fraction.
Chips ofBeatPool(Chips pool, float fraction) {
    return part(static_cast<float>(pool) * 0.49f + 187'500'000.f, fraction);
}

// Here the fraction scales the pool alone and the fixed part is added whole, so a pool of
// 1,000,000,000 at 0.6 shows about 8,600,000,000.
Chips ofZeusPool(Chips pool, float fraction) {
    return static_cast<Chips>(static_cast<float>(pool) * fraction + 8'000'000'000.f);
}

Chips ofMillionairePool(Chips pool, float fraction) {
    return part(static_cast<float>(pool) * 0.98f, fraction);
}

Chips ofHalfPool(Chips pool, float fraction) {
    return part(static_cast<float>(pool) * 0.5f, fraction);
}

/// The fraction shown at first, and those at which the three phases begin and the last one ends.
struct Climb {
    float first;
    std::array<float, 4> marks;
};

constexpr Climb kUsualClimb{0.85f, {0.85f, 0.9f, 0.95f, 1}};

struct Figure {
    std::string_view member;
    SlotKind machine;
    std::string_view font;  ///< under "res/BMFont/": a digit sheet without its ending, or a ".fnt"
    float scale;            ///< 0 keeps the layout's
    Chips (*rule)(Chips pool, float fraction);
    Climb climb = kUsualClimb;

    // Not clamped, unlike the value that `at` works with, so that setUp compares the pools as they
    // were stored.
    Chips pool() const { return GameInfo::getll(rules::machineEntry(machine).jackpotPoolKey); }

    Chips at(float fraction) const { return rule(std::clamp(pool(), -kLargestPool, kLargestPool), fraction); }
};

// clang-format off
constexpr std::array<Figure, JackpotLabels::kCount> kFigures{{
    {"_beatJackpotLabel", SlotKind::DovedUrudOdoda, "night_jackpot_num", 0, ofBeatPool},
    {"_dorovizJackpotLabel", SlotKind::ZurazivudUdErorori, "doroviz_jackpot_num_lobby", 0, ofSeededPool},
    {"_reravezudJackpotLabel", SlotKind::VezavizorOzozovev, "reravezud_jackpot_num", 0.75f, ofSeededPool},
    {"_zeusJackpotLabel", SlotKind::DoredeZave, "ziravo_zuvi_jackpot", 0.75f, ofZeusPool,
     {0.6f, {0.6f, 0.65f, 0.7f, 0.75f}}},
    {"_starsJackpotLabel", SlotKind::VorpaHitStars, "vorpa_hit_stars_jackpot", 0.75f, ofSeededPool},
    {"_millionaireJackpotLabel", SlotKind::DuveroveruzOrera, "night_jackpot_num", 0, ofMillionairePool},
    {"_viridiReDazovirJackpotLabel", SlotKind::ViridiReDazovir, "dragon/font_df_payout.fnt", 0.25f, ofPool,
     {0.98f, {0.55f, 0.62f, 0.65f, 1}}},
    {"_dazevazAdivivivJackpotLabel", SlotKind::DazevazAdiviviv, "dovedez/font_vamp_machine.fnt", 0, ofHalfPool,
     {0, {0.65f, 0.75f, 0.8f, 1}}},
}};
// clang-format on

void dress(Node& label, const Figure& figure, Chips first) {
    if (auto* digits = dynamic_cast<BasePayoutMoney*>(&label)) {
        digits->setSheet(figure.font, false);
        digits->playsCountSound = false;
        digits->setNumber(first);
    } else if (auto* text = dynamic_cast<BaseBMLabel*>(&label)) {
        text->setOptions("0", fmt::format("res/BMFont/{}", figure.font), false);
        text->increaseTo(first, first, 0);  // at once, so that the figure is the one kept for the next visit
    }
    if (figure.scale > 0) label.setScale(figure.scale);
}

}  // namespace

// Returns false for a foreign name, so the caller can go on looking for its owner.
bool JackpotLabels::bind(std::string_view name, Node* node) {
    const auto figure = std::ranges::find(kFigures, name, &Figure::member);
    if (figure == kFigures.end()) return false;
    _labels[figure - kFigures.begin()] = node;
    return true;
}

void JackpotLabels::setUp() {
    const auto& earlier = director().service<ShownFigures>().shown;
    for (int index = 0; index < kCount; ++index) {
        if (!_labels[index]) continue;
        const Figure& figure = kFigures[index];
        Chips first = figure.at(figure.climb.first);
        const std::optional<Shown>& seen = earlier[index];
        // A pool smaller than the kept one means a payout, and the figure starts afresh. Otherwise
        // the higher figure wins: with 19,000,000 kept and 17,000,000 worked out, the label opens
        // at 19,000,000.
        if (seen && figure.pool() >= seen->pool && seen->figure > first) {
            first = seen->figure;
            _isTakenUp[index] = true;
        }
        dress(*_labels[index], figure, first);
    }
}

void JackpotLabels::update() {
    for (int index = 0; index < kCount; ++index) {
        auto* label = dynamic_cast<CountingFigure*>(_labels[index].get());
        if (!label || label->isCounting()) continue;
        const Figure& figure = kFigures[index];
        Chips start = figure.at(figure.climb.marks[_jackpotPhase]);
        Chips target = figure.at(figure.climb.marks[_jackpotPhase + 1]);
        // The exchange clears the mark, so it lifts a single count. With 19,000,000 on show and a
        // phase from 17,000,000 to 18,000,000, both ends become 19,000,000 and the figure holds
        // instead of dropping.
        if (std::exchange(_isTakenUp[index], false)) {
            start = std::max(start, label->currentValue());
            target = std::max(target, start);
        }
        label->increaseTo(target, start, kPhaseTimes[_jackpotPhase]);
    }
    // The phase moves on even for labels skipped above as still counting; they join in at whatever
    // phase is current when they are free.
    _jackpotPhase = (_jackpotPhase + 1) % static_cast<int>(kPhaseTimes.size());
}

void JackpotLabels::keepShown() const {
    auto& kept = director().service<ShownFigures>().shown;
    for (int index = 0; index < kCount; ++index) {
        // A label that is not bound keeps its earlier record. The pool is stored with the figure
        // because setUp needs it to notice a payout.
        if (const auto* label = dynamic_cast<const CountingFigure*>(_labels[index].get()))
            kept[index] = Shown{label->currentValue(), kFigures[index].pool()};
    }
}

}  // namespace vorpa
