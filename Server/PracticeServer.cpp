/*
 * Runs the server from one `Parts`: the listener hands it request bodies and download paths, and
 * the switchboard passes these on to the casino or the served files, unless a fault steps in. A
 * request is deciphered, answered through the replay window under its nonce, and given the current
 * update members. The public methods reach into the same `Parts`: players and shared state are
 * read and changed in the casino's transactions, while faults and the record of requests belong to
 * the switchboard.
 */
#include "Server/PracticeServer.h"

#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "Server/Accounts.h"
#include "Server/Answer.h"
#include "Server/Casino.h"
#include "Server/ReplayWindow.h"
#include "Server/Transport/HttpListener.h"
#include "Server/Transport/Switchboard.h"
#include "Wire/Cipher.h"

namespace vorpa::server {
namespace {

using Serve = Switchboard::Serve;

constexpr std::string_view kBodyPrefix = "p=";

ServerOptions checked(ServerOptions options) {
    if (!isCipherKey(options.cipherKey)) {
        throw std::runtime_error("The cipher key must be 32 printable characters without blanks");
    }
    return options;
}

// The nonce is kept beside the parameters because both the replay window and the casino need it.
struct ReadRequest {
    RequestParameters parameters;
    std::string nonce;
};

// A missing prefix, a failed deciphering and a text that does not split all give nothing, and
// `post` answers them with the same refusal.
std::optional<ReadRequest> readRequest(std::string_view body, std::string_view key) {
    if (!body.starts_with(kBodyPrefix)) return std::nullopt;
    auto deciphered = decipherWithNonce(body.substr(kBodyPrefix.size()), key);
    if (!deciphered) return std::nullopt;
    auto parameters = splitRequestText(deciphered->text);
    if (!parameters) return std::nullopt;
    return ReadRequest{std::move(*parameters), std::move(deciphered->nonce)};
}

Reply replyWith(const Json& answer) {
    return {.content = {toText(answer), "application/json"}};
}

Reply brokenOff() {
    return {.outcome = Reply::Outcome::BrokenOff};
}

// Adds a player when there is none yet, so even a look at the balance can create one.
Player latestPlayer(Database& database, Time now) {
    const auto id = database.findLatestPlayer();
    return database.loadPlayer(id ? *id : database.addPlayer(now));
}

}  // namespace

struct PracticeServer::Parts {
    explicit Parts(ServerOptions given) : options(checked(std::move(given))) {}

    Reply post(const std::string& body) {
        const auto request = readRequest(body, options.cipherKey);
        // This answer leaves before the switchboard is reached, so no fault acts on it and
        // `requests` does not list it.
        if (!request) return replyWith(refusalAnswer("The server could not read the request."));
        const RequestParameters& parameters = request->parameters;
        auto [action, kind] = actionNameOf(parameters);
        return switchboard.passRequest({std::move(action), std::move(kind), parameters}, [&] {
            return replays.answerOnce(request->nonce, parameters, [&] {
                Json answer = casino.answer(parameters, request->nonce);
                {
                    // `demandUpdate` may replace the members while a request is being answered.
                    // The lock covers only the merge, not the casino's work.
                    const std::scoped_lock lock(updateMutex);
                    answer.update(updateMembers);
                }
                return Reply{.content = {spelledText(answer), "application/json"}};
            });
        });
    }

    Reply get(const std::string& path) {
        return switchboard.passDownload(path, [&] {
            auto content = files.find(path);
            return content ? Reply{.content = std::move(*content)} : Reply{.outcome = Reply::Outcome::NotFound};
        });
    }

    // Members are built in this order: the key is checked first of all, `files` and `casino` read
    // `options`, and `casino` takes `files`. Moving one above what it uses would hand it something
    // not yet built.
    ServerOptions options;
    ServedFiles files{options.servedFolder};
    Casino casino{options, files};
    ReplayWindow replays;
    Switchboard switchboard;
    std::mutex updateMutex;
    Json updateMembers = Json::object();
    // Last, so that its threads have ended before anything they use is destroyed.
    HttpListener listener{options.host, options.port};
};

PracticeServer::PracticeServer(ServerOptions options) : _parts(std::make_unique<Parts>(std::move(options))) {
    Parts* parts = _parts.get();
    // The port is asked of the listener, so this has to wait until `Parts` is built, and it comes
    // before `start`, after which requests may arrive.
    if (url().empty())
        parts->options.publicUrl = fmt::format("http://{}:{}", parts->options.host, parts->listener.port());
    // The handlers keep a bare pointer. It stays good because `Parts` owns the listener and
    // destroys it before its other members.
    parts->listener.start(std::bind_front(&Parts::post, parts), std::bind_front(&Parts::get, parts));
}

PracticeServer::~PracticeServer() {
    // A request that is still held would keep its thread from ending, and the listener has to end
    // its threads when `Parts` is destroyed.
    releaseAnswers();
}

const std::string& PracticeServer::url() const {
    return _parts->options.publicUrl;
}

std::string PracticeServer::endpoint() const {
    return url() + std::string(kEndpointPath);
}

Chips PracticeServer::balance() const {
    return player().balance;
}

void PracticeServer::setBalance(Chips balance) {
    edit([balance](Player& player) { player.resetBalance(balance); });
}

// The copy is taken within a transaction and does not follow later changes; use `edit` to change
// the stored player.
Player PracticeServer::player() const {
    Player copy;
    _parts->casino.transact([&](Database& database) { copy = latestPlayer(database, now()); });
    return copy;
}

// Loading, changing and saving share one transaction. If `change` throws, the save is not reached.
void PracticeServer::edit(const std::function<void(Player&)>& change) {
    _parts->casino.transact([&](Database& database) {
        Player player = latestPlayer(database, now());
        change(player);
        database.savePlayer(player);
    });
}

StateBag PracticeServer::shared() const {
    StateBag copy;
    _parts->casino.transact([&](Database& database) { copy = database.loadShared(); });
    return copy;
}

void PracticeServer::editShared(const std::function<void(StateBag&)>& change) {
    _parts->casino.transact([&](Database& database) {
        StateBag shared = database.loadShared();
        change(shared);
        database.saveShared(shared);
    });
}

// Lets a player in as a request would that carries only this key, and saves them, without passing
// the listener or the switchboard.
void PracticeServer::admit(std::string_view localUserKey) {
    _parts->casino.transact([&](Database& database) {
        Player player = admitPlayer(database, {{"local_user_key", std::string(localUserKey)}}, now());
        database.savePlayer(player);
    });
}

Time PracticeServer::now() const {
    return _parts->casino.now();
}

void PracticeServer::advanceClock(Time seconds) {
    _parts->casino.advanceClock(seconds);
}

void PracticeServer::pushScripted(std::any outcome) {
    _parts->casino.pushScripted(std::move(outcome));
}

int PracticeServer::waitingRequests() const {
    return static_cast<int>(_parts->casino.waiting());
}

std::vector<ReceivedRequest> PracticeServer::requests(std::string_view action, std::string_view kind) const {
    return _parts->switchboard.requests(action, kind);
}

std::int64_t PracticeServer::requestCount() const {
    return _parts->switchboard.requestCount();
}

std::vector<std::string> PracticeServer::downloads() const {
    return _parts->switchboard.downloads();
}

// `serve` is not called, so the casino never sees the request and nothing in the player's state
// changes.
void PracticeServer::dropRequests(Next next) {
    _parts->switchboard.addFault(std::move(next), [](const Serve&) { return brokenOff(); });
}

// The request is served before the connection breaks off: a bet is taken and a win paid, though
// the client hears of neither.
void PracticeServer::loseAnswers(Next next) {
    _parts->switchboard.addFault(std::move(next), [](const Serve& serve) {
        serve();
        return brokenOff();
    });
}

void PracticeServer::holdAnswers(Next next) {
    _parts->switchboard.addFault(std::move(next), _parts->switchboard.holding());
}

void PracticeServer::releaseAnswers() {
    _parts->switchboard.release();
}

int PracticeServer::heldAnswers() const {
    return _parts->switchboard.heldCount();
}

// The request still takes effect, and only its answer is thrown away for `body`.
void PracticeServer::replaceAnswers(std::string body, Next next) {
    _parts->switchboard.addFault(std::move(next), [body = std::move(body)](const Serve& serve) {
        serve();
        return Reply{.content = {body, "text/plain"}};
    });
}

// The served answer must be JSON, or parsing it fails, so `next` should not pick downloads of
// other content. The reply is built anew from the rewritten answer, and nothing else of the served
// one is kept.
void PracticeServer::rewriteAnswers(std::function<void(Json&)> rewrite, Next next) {
    _parts->switchboard.addFault(std::move(next), [rewrite = std::move(rewrite)](const Serve& serve) {
        Json answer = Json::parse(serve().content.bytes);
        rewrite(answer);
        return replyWith(answer);
    });
}

// The refusal is built once, here, and copied for each request it meets; the casino is not asked.
void PracticeServer::refuseRequests(std::string reason, int status, Next next) {
    _parts->switchboard.addFault(std::move(next),
                                 [reply = replyWith(refusalAnswer(reason, status))](const Serve&) { return reply; });
}

void PracticeServer::fillDisk(bool full) {
    _parts->casino.failWrites(full);
}

void PracticeServer::clearFaults() {
    _parts->switchboard.clearFaults();
}

// The members go out with the casino's answers from now on. Each demand replaces the one before it
// whole, so an empty message also removes an earlier message.
void PracticeServer::demandUpdate(UpdateDemand demand, std::string message) {
    Json members{{"force_update", demand}};
    if (!message.empty()) members["force_update_message"] = std::move(message);
    spellNumbers(members);
    // The members are finished before the lock is taken, so that answers wait only for the move.
    const std::scoped_lock lock(_parts->updateMutex);
    _parts->updateMembers = std::move(members);
}

void PracticeServer::failPackage(SlotKind machine) {
    // For a download, the path takes the place of the action's name.
    dropRequests({.action = ServedFiles::packagePath(machine)});
}

// Without `zip` only the version changes, and the package is served as before.
void PracticeServer::changePackage(SlotKind machine, std::string version, std::optional<std::string> zip) {
    _parts->files.replace(ServedFiles::versionPath(machine), std::move(version));
    if (zip) _parts->files.replace(ServedFiles::packagePath(machine), std::move(*zip));
}

}  // namespace vorpa::server
