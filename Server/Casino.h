#pragma once

#include <any>
#include <atomic>
#include <functional>

#include "Server/ActionRegistry.h"
#include "Server/Database.h"
#include "Server/Random.h"
#include "Server/Request.h"
#include "Server/Script.h"
#include "Server/SerialDesk.h"
#include "Server/ServedFiles.h"

namespace vorpa::server {

/// The server without its transport: carries out one request at a time, each as a transaction of its own, on a
/// thread of its own. Requests that wait together share one commit, and each is answered once it has committed.
class Casino {
public:
    Casino(const ServerOptions& options, const ServedFiles& files);

    /// The whole answer: a "response", or a "reason" when nothing was changed. Its numbers are spelled as it is
    /// written (`spelledText`). A request carried out is kept with its answer under the nonce it was
    /// enciphered with, in the same transaction, and the same nonce from the same player again gets that answer,
    /// without the members written after the commit.
    Json answer(const RequestParameters& parameters, const std::string& nonce = {});

    /// Runs `work` as a transaction of its own, between requests.
    void transact(const std::function<void(Database&)>& work);
    void pushScripted(std::any outcome);
    void failWrites(bool fails) {
        _desk.run([&] { _database.failWrites(fails); });
    }
    /// Requests and transactions handed in and not yet begun.
    std::size_t waiting() const { return _desk.waiting(); }

    Time now() const;
    void advanceClock(Time seconds) { _clockOffset += seconds; }

private:
    struct Answered {
        Json answer;
        LaterMembers later;
        std::vector<StateBag::Stored> replaced;
    };

    /// Requests waiting together are carried out in one transaction, each inside it as if on its own.
    void carryOutTogether(const std::function<void()>& requests);
    Answered answerNow(const RequestParameters& parameters, const std::string& nonce);
    Answered carryOut(const RequestParameters& parameters, const std::string& nonce, Script& script);

    const ServerOptions& _options;
    const ServedFiles& _files;
    std::atomic<Time> _clockOffset = 0;

    Database _database;
    Random _random;
    Script _script;
    // Last, so that it has ended before what its jobs use.
    SerialDesk _desk{[this](const std::function<void()>& requests) { carryOutTogether(requests); }};
};

}  // namespace vorpa::server
