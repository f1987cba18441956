#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Server/ServedFiles.h"

namespace vorpa::server {

class RequestGate;

inline constexpr std::string_view kEndpointPath = "/do.php";

/// How an HTTP request ends.
struct Reply {
    enum class Outcome { Sent, NotFound, BrokenOff };

    Outcome outcome = Outcome::Sent;
    Content content;
};

/// The HTTP side of the server: a port, and the threads that answer on it until the listener is destroyed. Slow
/// clients hold none of the threads that answer (`RequestGate`).
class HttpListener {
public:
    using Handler = std::function<Reply(const std::string&)>;

    /// Takes the port; throws `std::runtime_error` when it cannot.
    HttpListener(const std::string& host, int port);
    ~HttpListener();

    int port() const { return _port; }

    /// `onPost` is given the body of a POST to the endpoint, and `onGet` the path of a GET.
    void start(Handler onPost, Handler onGet);

private:
    class Answerer;

    std::unique_ptr<Answerer> _http;
    int _listening = -1;
    int _port;
    // Last, so that its threads have ended before what they use goes.
    std::unique_ptr<RequestGate> _gate;
};

}  // namespace vorpa::server
