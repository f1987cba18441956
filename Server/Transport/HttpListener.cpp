#include "Server/Transport/HttpListener.h"

#include <chrono>
#include <stdexcept>

#include <fmt/format.h>
#include <httplib.h>

namespace vorpa::server {
namespace {

constexpr std::size_t kWorkerCount = 6;
constexpr std::size_t kLargestBody = 256 * 1024;
constexpr int kBacklog = 64;
constexpr int kNotFound = 404;
constexpr std::chrono::microseconds kStartPoll{100};

void send(Reply reply, httplib::Response& response) {
    switch (reply.outcome) {
        case Reply::Outcome::Sent:
            response.set_content(reply.content.bytes, reply.content.type);
            break;
        case Reply::Outcome::NotFound:
            response.status = kNotFound;
            break;
        case Reply::Outcome::BrokenOff:
            // Promising a byte and failing to provide it makes the library hang up.
            response.set_content_provider(1, "text/plain", [](auto, auto, auto&) { return false; });
            break;
    }
}

/// Read by hand, since the library would otherwise take the body for a form and hold it to a form's small limit.
/// A body that is too large counts as empty.
std::string readBody(const httplib::Request& request, const httplib::ContentReader& reader) {
    std::string body;
    const bool whole = !request.is_multipart_form_data() && reader([&](const char* data, std::size_t size) {
        body.append(data, size);
        return body.size() <= kLargestBody;
    });
    return whole ? body : std::string();
}

}  // namespace

HttpListener::HttpListener(const std::string& host, int port) : _http(std::make_unique<httplib::Server>()) {
    _http->new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
    // An idle connection that is kept alive would occupy a worker, and stopping would wait for it.
    _http->set_keep_alive_max_count(1);
    _http->set_tcp_nodelay(true);
    _http->set_payload_max_length(kLargestBody);

    socket_t listening = INVALID_SOCKET;
    // The library's own options would let a second server share the port unnoticed.
    _http->set_socket_options([&listening](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        listening = socket;
    });
    _port = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
    _http->set_socket_options(nullptr);
    if (_port < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}", host, port));
    // The library queues only five connections, and a client that is turned away waits a second to try again.
    listen(listening, kBacklog);
}

HttpListener::~HttpListener() {
    _http->stop();
    if (_listening.valid()) _listening.wait();
}

void HttpListener::start(Handler onPost, Handler onGet) {
    _http->Post(std::string(kEndpointPath),
                [onPost](const httplib::Request& request, httplib::Response& response,
                         const httplib::ContentReader& reader) { send(onPost(readBody(request, reader)), response); });
    _http->set_pre_routing_handler([onGet](const httplib::Request& request, httplib::Response& response) {
        if (request.method != "GET" && request.method != "HEAD") return httplib::Server::HandlerResponse::Unhandled;
        send(onGet(request.path), response);
        return httplib::Server::HandlerResponse::Handled;
    });

    _listening = std::async(std::launch::async, [this] { _http->listen_after_bind(); });
    // Stopping has no effect on a server that is not running yet.
    while (!_http->is_running() && _listening.wait_for(kStartPoll) == std::future_status::timeout) {
    }
}

}  // namespace vorpa::server
