#pragma once

#include <csignal>
#include <future>
#include <thread>

#include <httplib.h>

#include "Engine/Platform/Http.h"
#include "Tests/Support/EngineTest.h"

namespace vorpa {

/// The engine and a web server whose pages the test gives before it calls `serve`.
class WebTest : public EngineTest {
protected:
    void TearDown() override {
        _ending.set_value();
        web.stop();
        _serving.join();
    }

    void serve() {
        std::signal(SIGPIPE, SIG_IGN);
        _port = web.bind_to_any_port("127.0.0.1");
        _serving = std::jthread([this] { web.listen_after_bind(); });
        while (!web.is_running())
            std::this_thread::yield();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    /// A page that answers only when the test is over.
    httplib::Server::Handler stalling() {
        return [ended = _ended](const httplib::Request&, httplib::Response&) { ended.wait(); };
    }

    /// Lets all transfers but `stalled` finish, and delivers them.
    static void finishTransfers(int stalled = 0) {
        ASSERT_TRUE(http().waitUntilAtMost(stalled, 20));
        step();
    }

    httplib::Server web;

private:
    int _port = 0;
    std::promise<void> _ending;
    std::shared_future<void> _ended = _ending.get_future();
    std::jthread _serving;
};

}  // namespace vorpa
