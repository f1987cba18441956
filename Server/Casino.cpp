/*
 * Answers the game's requests by finding the action for each and running it on the player's stored
 * state. Work goes through _desk one piece at a time, and answerNow wraps carryOut in a database
 * transaction and turns exceptions into refusals. Parts of an answer that need no shared state are
 * written afterwards, outside the desk.
 */
#include "Server/Casino.h"

#include <ctime>

#include <fmt/format.h>

#include "Server/Accounts.h"
#include "Server/Answer.h"
#include "Server/Pages.h"
#include "Server/Request.h"

namespace vorpa::server {

Casino::Casino(const ServerOptions& options, const ServedFiles& files)
    : _options(options),
      _files(files),
      _database(options.dataFolder),
      _random(options.seed.value_or(std::random_device()())) {}

// The writers in `later` run when the request and its player are gone, so they must own whatever
// they use. A refusal brings none, and its answer passes through unchanged.
Json Casino::answer(const RequestParameters& parameters, const std::string& nonce) {
    auto [answer, later, replaced] = _desk.run([&] { return answerNow(parameters, nonce); });
    // Finished and freed here, beside the other requests, rather than at the desk that carries them out one at a time.
    for (auto& [name, make] : later)
        answer["response"][name] = make();
    return answer;
}

void Casino::transact(const std::function<void(Database&)>& work) {
    // Freed here rather than at the desk.
    const auto replaced = _desk.run([&] {
        _database.transact([&] { work(_database); });
        return _database.takeReplaced();
    });
}

void Casino::pushScripted(std::any outcome) {
    _desk.run([&] { _script.push(std::move(outcome)); });
}

Time Casino::now() const {
    return (_options.clock ? _options.clock() : std::time(nullptr)) + _clockOffset;
}

// The database transaction does not cover _script, so a copy is kept and put back before the
// exception goes on to the caller.
void Casino::carryOutTogether(const std::function<void()>& requests) {
    // A round that fails is carried out again request by request, from where it began.
    Script before = _script;
    try {
        _database.transact(requests);
    } catch (...) {
        _script = std::move(before);
        throw;
    }
}

Casino::Answered Casino::answerNow(const RequestParameters& parameters, const std::string& nonce) {
    try {
        Answered answer;
        // Working on a copy leaves a scripted outcome waiting when the request is refused.
        Script script = _script;
        _database.transact([&] { answer = carryOut(parameters, nonce, script); });
        // Reached only if the transaction went through; an exception skips it, and the scripted
        // outcomes stay as they were.
        _script = std::move(script);
        answer.replaced = _database.takeReplaced();
        return answer;
    } catch (const Refusal& refusal) {
        return {refusalAnswer(refusal.what(), refusal.status)};
    } catch (const std::exception& error) {
        // The details go to stderr, and the client gets a general text; a Refusal, by contrast,
        // passes on its own reason and status.
        fmt::print(stderr, "The practice server could not answer: {}\n", error.what());
        return {refusalAnswer("Something went wrong. Please try again.")};
    }
}

Casino::Answered Casino::carryOut(const RequestParameters& parameters, const std::string& nonce, Script& script) {
    const ActionName name = actionNameOf(parameters);
    Action* action = findAction(name);
    require(action != nullptr, "The server does not know this request.");

    const Time clock = now();
    Player player =
        name.action == "login" ? admitPlayer(_database, parameters, clock) : recognisePlayer(_database, parameters);
    // A repeated nonce gets the answer kept for this player the first time. Returning before the
    // action runs keeps a resent request from, say, crediting a prize twice.
    if (!nonce.empty()) {
        if (const auto first = _database.findAnswer(player.id(), nonce)) return {Json::parse(*first)};
    }
    const Time time = player.follow(clock);
    StateBag shared = _database.loadShared();
    Request request{parameters, player, shared, _random, time, _options, _files, script};

    // The action changes player and shared in memory only; if it throws, neither save below is
    // reached.
    Json response = action(request);
    _database.savePlayer(player);
    _database.saveShared(shared);

    Json answer{
        {"response", response.is_null() ? Json::object() : std::move(response)},
        {"play_store", request.urlOf(kStorePage)},
        {"app_store", request.urlOf(kStorePage)},
        {"facebook_page", request.urlOf(kCommunityPage)},
    };
    // Kept in the same transaction as the saves above, so that a stored answer and its effects
    // belong together. It must come before the answer is moved out.
    if (!nonce.empty()) _database.keepAnswer(player.id(), nonce, toText(answer));
    return {std::move(answer), std::move(request.later)};
}

}  // namespace vorpa::server
