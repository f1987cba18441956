#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace vorpa::rules {

/// A symbol's number on the strips, which is also its row in the pay table.
using Symbol = int;
using Symbols = std::span<const Symbol>;

inline constexpr Symbol kNoSymbol = -1;

/// The symbols that share a role, such as the wilds. A number that is no symbol is in no set.
class SymbolSet {
public:
    constexpr SymbolSet() = default;
    constexpr SymbolSet(std::initializer_list<Symbol> symbols) {
        for (const Symbol symbol : symbols) {
            _bits |= std::uint64_t{1} << symbol;
        }
    }

    constexpr bool empty() const { return _bits == 0; }
    constexpr bool contains(Symbol symbol) const { return symbol >= 0 && symbol < 64 && (_bits >> symbol & 1) != 0; }
    constexpr void insert(Symbol symbol) {
        if (symbol >= 0 && symbol < 64) _bits |= std::uint64_t{1} << symbol;
    }

private:
    std::uint64_t _bits = 0;
};

}  // namespace vorpa::rules
