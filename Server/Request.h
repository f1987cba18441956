#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Server/Player.h"
#include "Server/Random.h"
#include "Server/Refusal.h"
#include "Server/Script.h"
#include "Wire/Receipt.h"
#include "Wire/RequestText.h"

namespace vorpa::server {

class ServedFiles;

/// Members of the answer's "response" that are written once the request has committed, beside the other requests:
/// each is made from copies of what it shows, never from the player or the file.
using LaterMembers = std::vector<std::pair<std::string, std::function<Json()>>>;

/// Everything an action works with. A parameter's reader refuses the request when it is missing or absurd.
struct Request {
    const RequestParameters& parameters;
    Player& player;
    StateBag& shared;  ///< What belongs to no player: `shared.state<JackpotPools>()`.
    Random& random;
    Time now;
    const ServerOptions& options;
    const ServedFiles& files;
    Script& script;
    LaterMembers later{};

    bool has(std::string_view name) const { return parameters.contains(name); }
    const std::string& text(std::string_view name) const;
    std::string textOr(std::string_view name, std::string_view fallback = {}) const;
    /// Both ends are allowed.
    int integer(std::string_view name, int lowest, int highest) const;
    std::int64_t integer64(std::string_view name, std::int64_t lowest, std::int64_t highest) const;
    /// An amount that the client claims: never negative, and small enough to multiply safely. Check it before use.
    Chips chips(std::string_view name) const;
    /// "slot_kind".
    SlotKind machine() const;
    /// "tier": -1 to 2.
    int tier() const;
    /// The genuine receipt in "signed_data" and "receipt". It may have been used before.
    Receipt receipt() const;

    /// The address at which the client finds a path of this server, such as "/pictures/notice.png".
    std::string urlOf(std::string_view path) const;

    /// Writes the member `name` of the response with what `make` returns, after the request has committed.
    void writeLater(std::string name, std::function<Json()> make) {
        later.emplace_back(std::move(name), std::move(make));
    }

    /// The next outcome of this type that a test has queued with `PracticeServer::script`, if any.
    template <class Outcome>
    std::optional<Outcome> scripted() {
        return script.take<Outcome>();
    }
};

}  // namespace vorpa::server
