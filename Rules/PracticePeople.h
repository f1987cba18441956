#pragma once

#include <array>
#include <string_view>

namespace vorpa::rules {

/// A made-up member of the practice social network.
struct PracticePerson {
    std::string_view id;
    std::string_view name;
    std::string_view picture;  ///< Its path on the practice server.
};

/// The player's own profile. Its id is made on each device, so that two players of one server stay apart.
inline constexpr PracticePerson kPracticeProfile{"", "Robin Lark", "/pictures/person_0.png"};

/// The player's friends who play too.
inline constexpr auto kPracticeFriends = std::to_array<PracticePerson>({
    {"9001", "Mina Foxglove", "/pictures/person_1.png"},
    {"9002", "Otto Bramble", "/pictures/person_2.png"},
    {"9003", "Priya Marlowe", "/pictures/person_3.png"},
    {"9004", "Teo Quill", "/pictures/person_4.png"},
    {"9005", "Hana Wren", "/pictures/person_5.png"},
    {"9006", "Gus Thistle", "/pictures/person_6.png"},
});

/// The friends who do not play yet.
inline constexpr auto kInvitableFriends = std::to_array<PracticePerson>({
    {"9007", "Lena Sorrel", "/pictures/person_7.png"},
    {"9008", "Kofi Alder", "/pictures/person_8.png"},
    {"9009", "Ivy Tamarind", "/pictures/person_9.png"},
    {"9010", "Remy Juniper", "/pictures/person_10.png"},
    {"9011", "Sana Birch", "/pictures/person_11.png"},
});

}  // namespace vorpa::rules
