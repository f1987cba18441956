#pragma once

#include <vector>

#include "Rules/MachineRules.h"

namespace vorpa {

class ServerValue;

/// The strips that a machine's reels turn through: its own, or those that the server sent on entry.
class ReelStrips {
public:
    static constexpr int kMaxLength = 150;

    explicit ReelStrips(const rules::MachineRules& rules);

    /// Writes the machine's own strips over the first cells. The length stays.
    void loadBuiltIn();
    /// Takes "normal_reel", whose last reel gives the length, and "bonus_reel".
    void loadFromServer(const ServerValue& gameInfo);

    /// The one length of all strips.
    int length() const { return _length; }
    /// Ignores a length that the strips cannot have.
    void setLength(int length);
    /// Chooses the set that `at` reads.
    void select(int set) { _selected = set; }
    int wrap(int index) const { return rules::wrap(index, _length); }
    rules::Symbol at(int column, int index) const { return _sets[_selected][column][wrap(index)]; }

private:
    void write(int set, int column, rules::Symbols cells);

    const rules::MachineRules& _rules;
    std::vector<rules::StripSet> _sets;
    int _length = 1;
    int _selected = rules::kNormalStrips;
};

}  // namespace vorpa
