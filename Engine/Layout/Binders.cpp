/*
 * Parses the number that picks an array element in MemberBinder.
 */
#include "Engine/Layout/Binders.h"

#include <charconv>

namespace vorpa {

int MemberBinder::numberAfter(std::string_view prefix) const {
    if (!_name.starts_with(prefix)) return -1;
    const char* const end = _name.data() + _name.size();
    int number = -1;
    // The whole rest must parse: with the prefix "_card", "_card12" gives 12, while "_card1x" and
    // "_card" give -1.
    return std::from_chars(_name.data() + prefix.size(), end, number).ptr == end ? number : -1;
}

}  // namespace vorpa
