#pragma once

#include <any>
#include <atomic>
#include <functional>
#include <mutex>

#include "Server/ActionRegistry.h"
#include "Server/Database.h"
#include "Server/Random.h"
#include "Server/Script.h"
#include "Server/ServedFiles.h"

namespace vorpa::server {

/// The server without its transport: carries out one request at a time, each as one transaction.
class Casino {
public:
    Casino(const ServerOptions& options, const ServedFiles& files);

    /// The whole answer: a "response", or a "reason" when nothing was changed.
    Json answer(const RequestParameters& parameters);

    /// Runs `work` as a transaction of its own, between requests.
    void transact(const std::function<void(Database&)>& work);
    void pushScripted(std::any outcome);

    Time now() const;
    void advanceClock(Time seconds) { _clockOffset += seconds; }

private:
    Json carryOut(const RequestParameters& parameters, Script& script);

    const ServerOptions& _options;
    const ServedFiles& _files;
    std::atomic<Time> _clockOffset = 0;

    std::mutex _mutex;
    Database _database;
    Random _random;
    Script _script;
};

}  // namespace vorpa::server
