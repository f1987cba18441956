/*
 * Keeps each strip in a buffer of fixed size, so that loading only overwrites cells and one shared
 * length decides how many of them count. Both loads go through `write`, and reading wraps an index
 * by that length within the set last selected.
 */
#include "Classes/Games/ReelStrips.h"

#include <algorithm>
#include <iterator>

#include "Classes/Core/ServerValue.h"

namespace vorpa {

ReelStrips::ReelStrips(const rules::MachineRules& rules)
    : _rules(rules),
      _sets(std::max<std::size_t>(rules.strips.size(), rules::kFreeSpinStrips + 1),
            rules::StripSet(rules.columns(), rules::Strip(kMaxLength))) {
    setLength(static_cast<int>(rules.strips.front().front().size()));
}

void ReelStrips::loadBuiltIn() {
    for (int set = 0; set < std::ssize(_rules.strips); ++set) {
        for (int column = 0; column < _rules.columns(); ++column) {
            write(set, column, _rules.strips[set][column]);
        }
    }
}

void ReelStrips::loadFromServer(const ServerValue& gameInfo) {
    for (int column = 0; column < _rules.columns(); ++column) {
        const std::vector<int> normal = gameInfo["normal_reel"][column].toInts();
        write(rules::kNormalStrips, column, normal);
        // A list of 200 cells counts as 150; an empty one gives 0, which `setLength` ignores, so
        // the earlier length stays.
        setLength(static_cast<int>(std::min<std::size_t>(normal.size(), kMaxLength)));
        write(rules::kFreeSpinStrips, column, gameInfo["bonus_reel"][column].toInts());
    }
}

void ReelStrips::setLength(int length) {
    if (length >= 1 && length <= kMaxLength) _length = length;
}

// Cells past the end of a shorter list keep what they held.
void ReelStrips::write(int set, int column, rules::Symbols cells) {
    std::copy_n(cells.begin(), std::min<std::size_t>(cells.size(), kMaxLength), _sets[set][column].begin());
}

}  // namespace vorpa
