#include "Classes/Games/DazevazAdiviviv/DazevazAdivivivIcon.h"

#include "Engine/Director.h"
#include "Rules/Machines/DazevazAdiviviv.h"

namespace vorpa {
namespace {

/// The plain symbols, of which a bonus wild wears one until it is bitten.
constexpr int kPlainSymbols = 8;
constexpr Seconds kBlush = 0.5;
constexpr Color kBitten{255, 0, 0};

}  // namespace

void DazevazAdivivivBonusIcon::changeIcon(rules::Symbol symbol) {
    if (symbol != rules::kDazevazAdivivivBonusWild || _isBitten) return BaseIcon::changeIcon(symbol);
    // A wild that comes in draws its disguise, and keeps it as it lands.
    if (value != symbol) _disguise = director().random().below(kPlainSymbols);
    BaseIcon::changeIcon(_disguise);
    value = symbol;
}

void DazevazAdivivivBonusIcon::clean() {
    _isBitten = false;
    BaseIcon::clean();
}

void DazevazAdivivivBonusIcon::bite() {
    _isBitten = true;
    run(act::sequence(
        {act::tintTo(kBlush, kBitten), act::call([this] { changeIcon(value); }), act::tintTo(kBlush, kWhite)}));
}

}  // namespace vorpa
