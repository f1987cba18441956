#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "Server/ServedFiles.h"

namespace httplib {
class Server;
}

namespace vorpa::server {

inline constexpr std::string_view kEndpointPath = "/do.php";

/// How an HTTP request ends.
struct Reply {
    enum class Outcome { Sent, NotFound, BrokenOff };

    Outcome outcome = Outcome::Sent;
    Content content;
};

/// The HTTP side of the server: a port, and the threads that answer on it until the listener is destroyed.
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
    std::unique_ptr<httplib::Server> _http;
    int _port;
    std::future<void> _listening;
};

}  // namespace vorpa::server
