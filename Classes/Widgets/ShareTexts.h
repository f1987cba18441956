/*
 * Holds the wording and the picture of the posts as compile-time constants. `SharingPopup::record`
 * takes a `ShareText`, fills the placeholders of title and text through fmt, and puts the picture
 * folder before the image name. A text may leave a placeholder out, since fmt ignores arguments
 * that a pattern does not use, but a name other than `number` and `slot` would throw when the post
 * is built. Posts that differ by rank sit in arrays, whose order is part of their meaning.
 */
#pragma once

#include <array>
#include <string_view>

namespace vorpa {

/// A post on the social network. In the title and the text, {number} is an amount or a count and {slot} a machine.
struct ShareText {
    // Title and text are fmt patterns, so a literal brace in them has to be doubled.
    std::string_view title;
    std::string_view text;
    std::string_view image;  ///< in the folder of share pictures
};

/// What the share popups, the stickers and the win popups post.
namespace shares {

inline constexpr const char* kProductTitle = "Vorpa Corvel Slots for Android";
inline constexpr const char* kCongratsTitle = "Congrats Me!";

// {slot} is the caller's slot name, which is empty by default; without one the sentence would read
// "on  slots!" with a gap.
inline constexpr ShareText kFiveOfAKind{
    "Wow, Five of a kind!",
    "Fabulous! I just a hit 5 symbols of a kind on {slot} slots! Click to claim your Welcome Bonus and meet your luck "
    "now!",
    "fb_share_5kind_v2.png"};
inline constexpr ShareText kDailyBonus{
    kCongratsTitle,
    "Unbelievable! I just hit the max prize on Vorpa Bonus wheel on Vorpa Corvel Slots! Click now to spin your own "
    "bonus wheel!",
    "fb_share_wheel_v2.png"};
inline constexpr ShareText kJackpotWheel{
    "Vorpa Jackpot Win!",
    "Incredible! I won the Vorpa Jackpot on Vorpa Corvel slots! Come join and hit the Jackpot like me!",
    "fb_share_jackpot.png"};
// The count of days goes through `moneyString` like a sum of money and reaches the pattern as
// text, so a numeric format such as {number:d} would throw.
inline constexpr ShareText kDailyStamp{
    "Won a Huge Bonus!", "Yay! I’ve played Vorpa Corvel slots for {number} days in a row and won a huge bonus!",
    "fb_share_daily_v2.png"};
inline constexpr ShareText kFriendPoints{
    "From Vorpa Corvel Slots",
    "Hooray! I just collected {number} Friend Points! Click to claim your Welcome Bonus and have fun together!",
    "fb_share_fp.png"};
// The title carries {number} too, which works because `record` fills both the title and the text.
inline constexpr ShareText kCombo{"{number} Consecutive Bursts!",
                                  "Hooray! I just hit {number} wins in a row on Dudu Doda Vavo!",
                                  "fb_share_gems_v2.png"};
// There is no placeholder here, so the default number and slot name will do.
inline constexpr ShareText kInvite{
    "Play Together!",
    "I successfully invited my friends to Vorpa Corvel Slots! Let's play it with me and exchange friend gifts!",
    "fb_share_friends_v2.png"};
inline constexpr ShareText kFreeSpins{
    "Tons of Free Spins", "Great! I retriggered the free spins twice in a row on {slot}!", "fb_share_spin_v2.png"};
inline constexpr ShareText kRandomBox{kCongratsTitle, "Awesome! I just won the max prize from my Random Box!",
                                      "fb_share_random.png"};
inline constexpr ShareText kWheelOfLuck{kCongratsTitle, "Hooray! I just hit the max prize on my Wheel Of Luck!",
                                        "fb_share_wheelofluck_v2.png"};
inline constexpr ShareText kWilds{"C5 Combination Wilds",
                                  "Fabulous! I just hit 5 combination wilds and won {number} on {slot}!",
                                  "fb_share5wild_v2.png"};

inline constexpr const char* kTicketText =
    "Hooray! I won a Ticket and can now spin the Vorpa Jackpot Wheel! Wish me luck!";
inline constexpr const char* kTicketImage = "fb_share_ticket_v2.png";
// Entry 0 is bronze, 1 silver and 2 gold; a ticket inserted between them would shift the later
// indexes.
inline constexpr auto kTickets = std::to_array<ShareText>({
    {"Won a Bronze Ticket!", kTicketText, kTicketImage},
    {"Won a Silver Ticket!", kTicketText, kTicketImage},
    {"Won a Gold Ticket!", kTicketText, kTicketImage},
});

// A macro rather than a constant, since the compiler joins adjacent string literals but not
// `string_view`s. It starts with a space because it directly follows {slot} or a game's name, and
// the #undef below keeps it out of the files that include this header. The dollar sign before
// {number} is plain text to fmt: if the figure reads 500, "${number}" becomes "$500".
#define VORPA_JOIN_ME " slots! Click to claim your Welcome Bonus and play together!"

/// By tier.
inline constexpr auto kBigWins = std::to_array<ShareText>({
    {kProductTitle, "Hooray! I just hit a ${number} Big Win on {slot}" VORPA_JOIN_ME, "fb_share_big_v2.png"},
    {kProductTitle, "Awesome! I just hit a ${number} Vorpa Win on {slot}" VORPA_JOIN_ME, "fb_share_vorpa_v2.png"},
    {kProductTitle, "Unbelievable! I just hit a ${number} Ultra Win on {slot}" VORPA_JOIN_ME, "fb_share_ultra_v2.png"},
    {kProductTitle, "Fantastic! I just hit a ${number} Grand Win on {slot}" VORPA_JOIN_ME, "fb_share_grand_v2.png"},
});

/// For seven, eight and nine jackpot symbols.
inline constexpr auto kBeatJackpots = std::to_array<ShareText>({
    {kProductTitle, "Hooray! I just hit a ${number} 3rd Jackpot on Doved Urud Ododa" VORPA_JOIN_ME,
     "fb_share_7beat_v2.png"},
    {kProductTitle, "Awesome! I just hit a ${number} 2nd Jackpot on Doved Urud Ododa" VORPA_JOIN_ME,
     "fb_share_8beat_v2.png"},
    {kProductTitle, "Unbelievable! I just hit a ${number} 1st Jackpot on Doved Urud Ododa" VORPA_JOIN_ME,
     "fb_share_9beat_v2.png"},
});
// The 3rd jackpot is entry 0 and the 1st is entry 2, so rank r lies at 3 - r. The temple's array
// below runs the other way, from Grand down to Major.
inline constexpr auto kStarJackpots = std::to_array<ShareText>({
    {kProductTitle, "Hooray! I just hit a ${number} 3rd Jackpot on Vorpa Hit Stars" VORPA_JOIN_ME,
     "fb_share_7star.png"},
    {kProductTitle, "Awesome! I just hit a ${number} 2nd Jackpot on Vorpa Hit Stars" VORPA_JOIN_ME,
     "fb_share_8star.png"},
    {kProductTitle, "Unbelievable! I just hit a ${number} 1st Jackpot on Vorpa Hit Stars" VORPA_JOIN_ME,
     "fb_share_9star.png"},
});
/// The three largest jackpots of the temple; the others share the game's page alone.
inline constexpr auto kZeusJackpots = std::to_array<ShareText>({
    {kProductTitle, "Fantastic! I just hit a ${number} Grand Jackpot on Dorede Zave" VORPA_JOIN_ME,
     "fb_zeus_grand.png"},
    {kProductTitle, "Unbelievable! I just hit a ${number} Huge Jackpot on Dorede Zave" VORPA_JOIN_ME,
     "fb_zeus_huge.png"},
    {kProductTitle, "Awesome! I just hit a ${number} Major Jackpot on Dorede Zave" VORPA_JOIN_ME, "fb_zeus_major.png"},
});
inline constexpr ShareText kMillionaireJackpot{
    kProductTitle, "Unbelievable! I just hit a ${number} Jackpot on Duveroveruz Orera" VORPA_JOIN_ME,
    "fb_share_millijackpot_big.png"};

#undef VORPA_JOIN_ME

// Unlike the jackpot above, this post names no amount, and a number passed along with it is
// ignored.
inline constexpr ShareText kMillionaireMax{kCongratsTitle,
                                           "Unbelievable! I just hit the max prize on Duveroveruz Orera slots!",
                                           "fb_share_milliwheel_big.png"};
inline constexpr ShareText kTournament{
    "Vorpa Tourney Win!",
    "Incredible! I won the Vorpa Tourney on Vorpa Corvel slots! Come join and won the tournament like me!",
    "fb_share_tourney_v2.png"};

}  // namespace shares
}  // namespace vorpa
