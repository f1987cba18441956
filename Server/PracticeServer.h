#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Base/Json.h"
#include "Rules/Chips.h"
#include "Rules/SlotKind.h"
#include "Server/ServerOptions.h"
#include "Wire/RequestText.h"

namespace vorpa::server {

class Player;
class StateBag;

/// A request as it arrived.
struct ReceivedRequest {
    std::string action;
    std::string kind;  ///< The value of the parameter that tells this action's requests apart, if it has one.
    RequestParameters parameters;
};

/// Which of the coming requests a fault strikes.
struct Next {
    std::string action;  ///< Empty for any action. A path, such as "/pictures/notice.png", means that download.
    std::string kind;    ///< Empty for any kind.
    int count = 1;
};

/// The values of "force_update".
enum class UpdateDemand { None = 0, Required = 1, Offered = 2, Maintenance = 3 };

/// The game server that lets every screen be played. It listens from construction to destruction, on threads of its
/// own. Everything after `endpoint()` is for tests: any thread may call it, and none of it is reachable over the wire.
class PracticeServer {
public:
    /// Throws `std::runtime_error` when the key, the data folder or the port will not do.
    explicit PracticeServer(ServerOptions options);
    ~PracticeServer();

    /// Such as "http://127.0.0.1:40123". Packages lie under "/packages/" and pictures under "/pictures/".
    const std::string& url() const;
    /// Where requests are posted.
    std::string endpoint() const;

    // The player meant here is the one who sent the latest request or, before any, the first who will log in.
    Chips balance() const;
    void setBalance(Chips balance);
    /// A copy; include "Server/Player.h" to look into it.
    Player player() const;
    void edit(const std::function<void(Player&)>& change);
    /// A copy of what belongs to no player.
    StateBag shared() const;
    void editShared(const std::function<void(StateBag&)>& change);
    /// Lets in the guest with this device key, for a test that starts beyond the login.
    void admit(std::string_view localUserKey);

    Time now() const;
    void advanceClock(Time seconds);

    /// Queues an outcome for the action that asks `Request::scripted<Outcome>()`. Each type has a queue of its own.
    template <class Outcome>
    void script(Outcome outcome) {
        pushScripted(std::any(std::move(outcome)));
    }

    /// The requests, and the calls of this interface, that wait for the ones before them to be carried out.
    int waitingRequests() const;

    /// The latest few thousand requests, oldest first; an empty action or kind stands for any.
    std::vector<ReceivedRequest> requests(std::string_view action = {}, std::string_view kind = {}) const;
    /// How many requests have come since the start, the forgotten ones too.
    std::int64_t requestCount() const;
    /// The paths asked for by GET, likewise.
    std::vector<std::string> downloads() const;

    /// The connection breaks before the server acts.
    void dropRequests(Next next = {});
    /// The server acts, and then the connection breaks.
    void loseAnswers(Next next = {});
    /// The server acts, and keeps its answer back until `releaseAnswers()`.
    void holdAnswers(Next next = {});
    void releaseAnswers();
    int heldAnswers() const;
    /// The server acts, and sends `body` in place of its answer.
    void replaceAnswers(std::string body, Next next = {});
    /// The server acts, and `rewrite` changes the whole answer. Numbers that it writes are not turned into text.
    void rewriteAnswers(std::function<void(Json&)> rewrite, Next next = {});
    /// The server does not act, and answers with this "reason" and "status".
    void refuseRequests(std::string reason, int status = 1, Next next = {});
    /// From now on, until it is called with false, the server acts and then cannot commit, as when its disk is full,
    /// so that what it did is undone. Reading through this interface goes on as before.
    void fillDisk(bool full = true);
    /// Forgets the faults that have not struck yet.
    void clearFaults();
    /// Every answer carries this demand from now on.
    void demandUpdate(UpdateDemand demand, std::string message = {});

    /// The next download of the machine's zip breaks off.
    void failPackage(SlotKind machine);
    /// Announces and serves another version of the machine's package, with other bytes if they are given.
    void changePackage(SlotKind machine, std::string version, std::optional<std::string> zip = std::nullopt);

private:
    struct Parts;

    void pushScripted(std::any outcome);

    std::unique_ptr<Parts> _parts;
};

}  // namespace vorpa::server
