#include "Rules/Tournaments.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "Rules/Bets.h"
#include "Rules/MachineCatalogue.h"
#include "Server/FeatureRegistry.h"
#include "Server/Machines/MachineRegistry.h"
#include "Server/Request.h"
#include "Server/Shares.h"
#include "Server/UserInfo.h"

namespace vorpa::server {
namespace {

constexpr int kGroups = 4;  ///< One board for each bet tier, from Rookie.
/// Besides the two built-in machines, this many of the others take part in each round, in turn.
constexpr std::size_t kRotatingMachines = 3;

struct TournamentResult {
    int id = 0;
    int group = 0;
    int rank = 0;
    Chips prize = 0;
    Time endedAt = 0;
    bool paid = false;
    VORPA_STATE(TournamentResult, id, group, rank, prize, endedAt, paid)
};

/// A player's points in the running round, and what the past rounds gave.
struct TournamentPlay {
    std::int64_t round = -1;
    std::array<Chips, kGroups> points{};
    int group = 0;  ///< of the tier played last
    int lastResultId = 0;
    std::vector<TournamentResult> results;  ///< the latest first
    VORPA_STATE(TournamentPlay, round, points, group, lastResultId, results)
};

/// A place on a board, whose texts are written only into the answer.
struct Standing {
    Chips points = 0;
    const rules::TournamentRival* rival = nullptr;  ///< none for the player

    bool isPlayer() const { return rival == nullptr; }
};

std::int64_t roundOf(Time now) {
    return now / rules::kTournamentRound;
}

Time roundEnd(std::int64_t round) {
    return (round + 1) * rules::kTournamentRound;
}

int groupOf(int tier) {
    return std::clamp(tier, rules::kLowestTier, rules::kHighestTier) - rules::kLowestTier;
}

/// The classic machine and the gingerbread trail always take part; three of the other machines that the server plays
/// by turns.
bool takesPart(SlotKind kind, std::int64_t round) {
    if (kind == SlotKind::Classic || kind == SlotKind::VeridaDerOdaver) return true;
    std::vector<SlotKind> others;
    for (const rules::TournamentEntry& entry : rules::kTournamentEntries) {
        if (rules::machineEntry(entry.kind).hasPackage() && isBuilt(entry.kind)) others.push_back(entry.kind);
    }
    if (others.empty()) return false;
    const auto first = static_cast<std::size_t>(round) * kRotatingMachines;
    for (std::size_t turn = 0; turn < kRotatingMachines; ++turn) {
        if (others[(first + turn) % others.size()] == kind) return true;
    }
    return false;
}

/// A rival's points grow through the round at a pace of its own, the same for everybody.
Chips rivalPoints(const rules::TournamentRival& rival, int group, std::int64_t round, Time at) {
    const Time elapsed = std::clamp<Time>(at - round * rules::kTournamentRound, 0, rules::kTournamentRound);
    const Chips full = rules::kRivalPace[group] / 100 * (rival.pace + round % 7);
    return full / rules::kTournamentRound * elapsed;
}

/// Everybody of a group at `at`, the best first; the player comes after a rival of equal points.
std::vector<Standing> standings(const TournamentPlay& play, int group, std::int64_t round, Time at) {
    std::vector<Standing> board;
    board.reserve(rules::kTournamentRivals.size() + 1);
    for (const rules::TournamentRival& rival : rules::kTournamentRivals)
        board.push_back({rivalPoints(rival, group, round, at), &rival});
    board.push_back({play.points[group]});
    std::ranges::stable_sort(board, std::greater{}, &Standing::points);
    return board;
}

int playerRank(const std::vector<Standing>& board) {
    const auto found = std::ranges::find_if(board, &Standing::isPlayer);
    return static_cast<int>(found - board.begin()) + 1;
}

Chips poolOf(const std::vector<Standing>& board, int group) {
    Chips points = 0;
    for (const Standing& standing : board)
        points += standing.points;
    return rules::kTournamentSeedPools[group] + points / rules::kPointsPerPoolChip;
}

Chips prizeOf(Chips pool, int rank) {
    if (rank < 1 || rank > std::ssize(rules::kTournamentShares)) return 0;
    return static_cast<Chips>(static_cast<double>(pool) * rules::kTournamentShares[rank - 1]);
}

/// Closes the player's past round: each group played gives a result, and a place among the first six a prize.
TournamentPlay& playOf(Request& request) {
    TournamentPlay& play = request.player.state<TournamentPlay>();
    const std::int64_t now = roundOf(request.now);
    if (play.round == now) return play;
    for (int group = 0; group < kGroups && play.round >= 0; ++group) {
        if (play.points[group] == 0) continue;
        const auto board = standings(play, group, play.round, roundEnd(play.round));
        const int rank = playerRank(board);
        play.results.insert(play.results.begin(), {++play.lastResultId, group, rank,
                                                   prizeOf(poolOf(board, group), rank), roundEnd(play.round)});
    }
    if (play.results.size() > rules::kTournamentHistoryLength) play.results.resize(rules::kTournamentHistoryLength);
    play.round = now;
    play.points = {};
    return play;
}

const TournamentResult* unpaidPrize(const TournamentPlay& play) {
    const auto found = std::ranges::find_if(play.results, [](const auto& r) { return r.prize > 0 && !r.paid; });
    return found == play.results.end() ? nullptr : &*found;
}

std::string dateText(Time at) {
    const std::time_t seconds = at;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

void announcePrize(Request& request, Json& response) {
    if (const TournamentResult* prize = unpaidPrize(playOf(request))) {
        response["receive_tournament_prize"] = {{"id", std::to_string(prize->id)},
                                                {"rank", std::to_string(prize->rank)},
                                                {"prize", std::to_string(prize->prize)}};
    }
}

/// The board's texts for the player's own place, and where the rivals' pictures are.
struct BoardTexts {
    std::string pictureUrl;
    std::string name;
    std::string picture;
    std::string userKey;
    std::string localUserKey;

    explicit BoardTexts(const Request& request)
        : pictureUrl(request.urlOf("")),
          name(request.player.name),
          picture(request.player.picture.empty() ? "-" : request.player.picture),
          userKey(request.player.isSocial ? request.textOr("fb_user_key") : ""),
          localUserKey(request.textOr("local_user_key")) {}

    /// Who holds a place: a rival, or the player when there is none.
    void writeWho(const rules::TournamentRival* rival, Json& entry) const {
        if (rival) {
            entry["user_name"] = rival->name;
            entry["user_picture"] =
                rival->picture.empty() ? std::string("-") : pictureUrl + std::string(rival->picture);
            entry["user_key"] = fmt::format("rival_{}", rival->name.front());
            entry["local_user_key"] = "";
            return;
        }
        entry["user_name"] = name;
        entry["user_picture"] = picture;
        entry["user_key"] = userKey;
        entry["local_user_key"] = localUserKey;
    }
};

Json boardList(const std::vector<Standing>& board, const BoardTexts& texts) {
    // Member by member: a list of pairs in braces would copy every text once more.
    Json list = Json::array();
    for (std::size_t place = 0; place < board.size(); ++place) {
        Json& entry = list.emplace_back(Json::object());
        entry["rank"] = std::to_string(place + 1);
        entry["point"] = std::to_string(board[place].points);
        texts.writeWho(board[place].rival, entry);
    }
    return list;
}

/// What a machine's answers carry: whether it takes part, the time left, the pool and the board of the tier played.
/// The board is only points and texts, so it is written out after the request, beside the others.
void addStanding(Request& request, Json& response) {
    TournamentPlay& play = playOf(request);
    const bool isIn = takesPart(request.machine(), play.round);
    response["enter_tournament"] = std::to_string(isIn ? 1 : 0);
    response["tournament_left_time"] = std::to_string(roundEnd(play.round) - request.now);
    if (!isIn) return;
    const int group = play.group;
    auto board = standings(play, group, play.round, request.now);
    response["tournament_prize"] = std::to_string(poolOf(board, group));
    request.writeLater("tournament_list",
                       [board = std::move(board), texts = BoardTexts(request)] { return boardList(board, texts); });
}

}  // namespace

void addTournamentToSpin(Request& request, Json& response) {
    addStanding(request, response);
    announcePrize(request, response);
}

void addTournamentToEntry(Request& request, Json& response) {
    playOf(request).group = groupOf(request.tier());
    addTournamentToSpin(request, response);
}

void addTournamentPrize(Request& request, Json& response) {
    announcePrize(request, response);
}

/// A paid spin in a machine of the round scores its bet and its win in the board of its tier.
void scoreTournamentSpin(Request& request, const SpinReport& spin) {
    TournamentPlay& play = playOf(request);
    if (spin.isFree || !takesPart(spin.machine, play.round)) return;
    play.group = groupOf(spin.tier);
    play.points[play.group] += spin.totalBet + spin.win;
}

/// The tournament lobby: the time left, the machines that take part and the player's history.
Json tournamentInfo(Request& request) {
    const TournamentPlay& play = playOf(request);
    Json joins = Json::object();
    for (const rules::TournamentEntry& entry : rules::kTournamentEntries) {
        joins[std::string(entry.joinKey)] = takesPart(entry.kind, play.round) ? "1" : "0";
    }
    Json history = Json::array();
    for (const TournamentResult& result : play.results) {
        history.push_back({{"tier", std::to_string(result.group)},
                           {"rank", std::to_string(result.rank)},
                           {"prize", std::to_string(result.prize)},
                           {"at", dateText(result.endedAt)}});
    }
    Json response = {{"tournament_left_time", std::to_string(roundEnd(play.round) - request.now)},
                     {"tournament_info", Json::array({std::move(joins)})},
                     {"history", std::move(history)}};
    return withUserInfo(request, std::move(response));
}

/// Pays a finished round's prize, once.
Json receiveTournamentPrize(Request& request) {
    TournamentPlay& play = playOf(request);
    const int id = request.integer("id", 1, play.lastResultId);
    const auto result = std::ranges::find(play.results, id, &TournamentResult::id);
    require(result != play.results.end() && result->prize > 0, "There is no such prize.");
    require(!result->paid, "This prize has already been collected.");
    result->paid = true;
    request.player.credit(result->prize);
    offerShare(request.player);
    return withUserInfo(request, {{"tier", std::to_string(result->group)}, {"prize", std::to_string(result->prize)}});
}

}  // namespace vorpa::server
