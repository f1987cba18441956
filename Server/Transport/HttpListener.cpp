#include "Server/Transport/HttpListener.h"

#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <unistd.h>

#include "Server/Transport/RequestGate.h"

namespace vorpa::server {
namespace {

constexpr std::size_t kWorkerCount = 6;
constexpr std::size_t kLargestBody = 256 * 1024;
constexpr int kBacklog = 64;
constexpr int kNotFound = 404;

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

/// A request that has arrived whole, and the answer that is written for it.
class HeldStream final : public httplib::Stream {
public:
    explicit HeldStream(const std::string& request) : _request(request) {}

    bool is_readable() const override { return _read < _request.size(); }
    bool is_writable() const override { return true; }

    ssize_t read(char* bytes, std::size_t size) override {
        const std::size_t count = std::min(size, _request.size() - _read);
        std::memcpy(bytes, _request.data() + _read, count);
        _read += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* bytes, std::size_t size) override {
        _answer.append(bytes, size);
        return static_cast<ssize_t>(size);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip.clear();
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override { get_remote_ip_and_port(ip, port); }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string takeAnswer() { return std::move(_answer); }

private:
    const std::string& _request;
    std::size_t _read = 0;
    std::string _answer;
};

}  // namespace

/// The library's reading of requests and writing of answers, on requests that have arrived whole.
class HttpListener::Answerer : public httplib::Server {
public:
    std::string answer(const std::string& request) {
        HeldStream stream(request);
        bool isClosed = true;
        process_request(stream, true, isClosed, nullptr);
        return stream.takeAnswer();
    }
};

HttpListener::HttpListener(const std::string& host, int port) : _http(std::make_unique<Answerer>()) {
    _http->set_tcp_nodelay(true);
    _http->set_payload_max_length(kLargestBody);

    // The library's own options would let a second server share the port unnoticed.
    _http->set_socket_options([this](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        _listening = socket;
    });
    _port = port == 0 ? _http->bind_to_any_port(host) : (_http->bind_to_port(host, port) ? port : -1);
    _http->set_socket_options(nullptr);
    if (_port < 0) throw std::runtime_error(fmt::format("Cannot listen on {}:{}", host, port));
    // The library queues only five connections, and a client that is turned away waits a second to try again.
    listen(_listening, kBacklog);
    fcntl(_listening, F_SETFL, fcntl(_listening, F_GETFL) | O_NONBLOCK);
}

HttpListener::~HttpListener() {
    if (_gate) {
        _gate.reset();
    } else {
        close(_listening);
    }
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
    _gate = std::make_unique<RequestGate>(_listening, kWorkerCount, kLargestBody,
                                          [this](const std::string& request) { return _http->answer(request); });
}

}  // namespace vorpa::server
