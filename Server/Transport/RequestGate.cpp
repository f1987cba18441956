/*
 * Moves each connection from Reading through Answering to Writing in one poll loop, `serve`, and
 * closes it once its answer is out. While that loop runs, its thread alone touches `_connections`
 * and `_answerBytes`, so they need no lock. Workers touch neither: they append to `_answered`
 * under `_mutex` and call `wake`, and `takeAnswers` collects from there. In the loop a connection
 * ends through `close`, which keeps `_answerBytes` right and destroys the `Connection`, so a
 * reference to it must not be used afterwards.
 */
#include "Server/Transport/RequestGate.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vorpa::server {
namespace {

constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
constexpr std::size_t kReadSize = 16 * 1024;
constexpr auto kLongestWait = std::chrono::seconds(1);

// Only the line's letters are lowered, so `name` must be given in lower case.
bool isNamed(std::string_view line, std::string_view name) {
    return line.size() > name.size() && line[name.size()] == ':' &&
           std::ranges::equal(line.substr(0, name.size()), name, [](char one, char other) {
               return std::tolower(static_cast<unsigned char>(one)) == other;
           });
}

std::string_view valueOf(std::string_view line) {
    std::string_view value = line.substr(line.find(':') + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t'))
        value.remove_suffix(1);
    return value;
}

/// Where the header line `name` begins in `head`, or npos.
std::size_t findHeader(std::string_view head, std::string_view name) {
    // Starting at the first line break skips the request line, and the size check stops at the
    // break that ends `head`.
    for (std::size_t start = head.find("\r\n"); start != head.npos && start + 2 < head.size();
         start = head.find("\r\n", start + 2)) {
        if (isNamed(head.substr(start + 2, head.find("\r\n", start + 2) - start - 2), name)) return start + 2;
    }
    return head.npos;
}

std::string_view headerLine(std::string_view head, std::size_t start) {
    return head.substr(start, head.find("\r\n", start) - start);
}

/// The length that the head gives its body: none when it gives none that can be read ahead, such as one in chunks,
/// which is then left for the answer to refuse.
std::size_t bodyLengthOf(std::string_view head) {
    if (findHeader(head, "transfer-encoding") != head.npos) return 0;
    const std::size_t line = findHeader(head, "content-length");
    if (line == head.npos) return 0;
    const std::string_view digits = valueOf(headerLine(head, line));
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    // The whole value must be digits that fit: "12" gives 12, while "12x", an empty value or an
    // overflow gives 0.
    return error == std::errc() && end == digits.data() + digits.size() ? length : 0;
}

/// The bytes that the whole request takes, once they have all arrived. A head that is too long, and the body of one
/// that is too long, are not waited for.
std::optional<std::size_t> wholeLength(std::string_view bytes, std::size_t largestBody) {
    const std::size_t end = bytes.find(kHeadEnd);
    if (end == bytes.npos)
        return bytes.size() >= RequestGate::kLargestHead ? std::optional(bytes.size()) : std::nullopt;
    const std::size_t head = end + kHeadEnd.size();
    const std::size_t body = bodyLengthOf(bytes.substr(0, head));
    // With a head of 100 bytes and a length of 20, the request is whole at 120 bytes. Bytes past
    // that are not counted, and `handOver` cuts them off. With a body over the limit, the 100
    // bytes of the head are enough.
    const std::size_t whole = head + (body <= largestBody ? body : 0);
    return bytes.size() >= whole ? std::optional(whole) : std::nullopt;
}

}  // namespace

RequestGate::RequestGate(int listening, std::size_t workers, std::size_t largestBody, Answer answer)
    : _listening(listening),
      _largestBody(largestBody),
      _answer(std::move(answer)),
      _wakeUp(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)),
      _workers(std::make_unique<httplib::ThreadPool>(workers)),
      _thread([this](const std::stop_token& stop) { serve(stop); }) {}

RequestGate::~RequestGate() {
    _thread.request_stop();
    // The thread may be asleep in `poll`, which a stop request alone does not interrupt.
    wake();
    _thread.join();
    // Workers still use `_mutex`, `_answered` and `_wakeUp` until they have ended, so this comes
    // before the descriptor is closed.
    _workers->shutdown();
    for (const auto& [socket, connection] : _connections)
        ::close(socket);
    ::close(_listening);
    ::close(_wakeUp);
}

void RequestGate::serve(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        const std::vector<int> ready = waitForSockets();
        takeAnswers();
        for (const int socket : ready) {
            const auto found = _connections.find(socket);
            // `takeAnswers` may have closed this socket since the poll, when it dropped stalled
            // answers to save memory.
            if (found == _connections.end()) continue;
            if (found->second.stage == Connection::Stage::Reading)
                read(socket, found->second);
            else if (found->second.stage == Connection::Stage::Writing)
                write(socket, found->second);
        }
        // After the others, so that a socket closed above is not taken for a new one of the same number.
        accept();
        dropLate();
    }
}

std::vector<int> RequestGate::waitForSockets() {
    std::vector<pollfd> polled{{_wakeUp, POLLIN, 0}, {_listening, POLLIN, 0}};
    Clock::time_point soonest = Clock::now() + kLongestWait;
    for (const auto& [socket, connection] : _connections) {
        // Nothing is read or written while a worker has the request. Polling such a socket could
        // return at once, over and over, for input that nobody takes.
        if (connection.stage == Connection::Stage::Answering) continue;
        const bool isReading = connection.stage == Connection::Stage::Reading;
        polled.push_back({socket, static_cast<short>(isReading ? POLLIN : POLLOUT), 0});
        soonest = std::min(soonest, connection.deadline);
    }
    // Rounded up, so that 0.4 ms left waits 1 ms instead of spinning with a wait of 0 until the
    // deadline. A deadline already past gives a negative number, which `poll` would take as
    // waiting without end, hence the floor of 0 below.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(soonest - Clock::now()).count();
    ::poll(polled.data(), polled.size(), static_cast<int>(std::max<std::int64_t>(wait, 0)));
    if (polled[0].revents != 0) {
        eventfd_t count = 0;
        // One read clears however many wakes have piled up; otherwise every later poll would
        // return at once. It comes before `takeAnswers`, so an answer added after that has looked
        // raises the count again.
        eventfd_read(_wakeUp, &count);
    }
    std::vector<int> ready;
    // The first two entries are the wake-up descriptor and the listening socket, not connections.
    // Errors and hang-ups count as ready too, so that the next `recv` or `send` meets them and
    // closes the socket.
    for (auto each = polled.begin() + 2; each != polled.end(); ++each) {
        if (each->revents != 0) ready.push_back(each->fd);
    }
    return ready;
}

void RequestGate::accept() {
    // Takes all that are queued, and relies on the listening socket being non-blocking to end the
    // loop.
    for (int socket; (socket = accept4(_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (_connections.size() >= kMostConnections) {
            // All requests get the same time, so the earliest deadline is the oldest connection.
            // Those in other stages rank last; if one of them still comes out first, none is being
            // read, and the new connection is turned away.
            const auto oldest = std::ranges::min_element(_connections, {}, [](const auto& entry) {
                const Connection& connection = entry.second;
                return connection.stage == Connection::Stage::Reading ? connection.deadline : Clock::time_point::max();
            });
            if (oldest->second.stage != Connection::Stage::Reading) {
                ::close(socket);
                continue;
            }
            close(oldest->first);
        }
        // Set once and not extended by `read`, so it bounds the whole request and not the gap
        // between bytes.
        _connections[socket].deadline = Clock::now() + kRequestDeadline;
    }
}

void RequestGate::read(int socket, Connection& connection) {
    char buffer[kReadSize];
    for (;;) {
        const ssize_t count = ::recv(socket, buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        // A count of 0 means that the client has finished sending, with its request still
        // incomplete.
        if (count <= 0) return close(socket);
        connection.bytes.append(buffer, static_cast<std::size_t>(count));
        // Checked before `letBodyCome`, so a client whose body is already here, or is too long to
        // be waited for, is not told to go on.
        if (const auto length = wholeLength(connection.bytes, _largestBody))
            return handOver(socket, connection, *length);
        letBodyCome(socket, connection);
    }
}

void RequestGate::letBodyCome(int socket, Connection& connection) {
    const std::size_t end = connection.bytes.find(kHeadEnd);
    if (connection.isContinued || end == std::string::npos) return;
    // Set as soon as the head is whole, whether or not it asks, so that later reads do not search
    // it again.
    connection.isContinued = true;
    // The 2 keeps the line break of the last header line, which `findHeader` and `headerLine` need
    // to find where that line ends.
    const std::string_view head = std::string_view(connection.bytes).substr(0, end + 2);
    const std::size_t line = findHeader(head, "expect");
    if (line == std::string::npos || valueOf(headerLine(head, line)) != "100-continue") return;
    // The answer is made from the request as it will have come, with its body and without the question.
    connection.bytes.erase(line, connection.bytes.find("\r\n", line) + 2 - line);
    ::send(socket, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
}

void RequestGate::handOver(int socket, Connection& connection, std::size_t length) {
    connection.stage = Connection::Stage::Answering;
    connection.bytes.resize(length);
    // The worker gets the socket's number and its own request text, not the `Connection`. The
    // number stays valid because nothing closes a connection in the Answering stage while the loop
    // runs.
    _workers->enqueue([this, socket, request = std::move(connection.bytes)] {
        std::string answer;
        try {
            answer = _answer(request);
        } catch (...) {
            // Closed without an answer.
        }
        {
            const std::scoped_lock lock(_mutex);
            _answered.emplace_back(socket, std::move(answer));
        }
        // Comes after the answer is in the list, so the thread that it wakes finds it there.
        wake();
    });
}

void RequestGate::takeAnswers() {
    std::vector<std::pair<int, std::string>> answered;
    {
        const std::scoped_lock lock(_mutex);
        // Swapped out, so that no worker waits for the lock while the answers are being sent.
        answered.swap(_answered);
    }
    for (auto& [socket, answer] : answered) {
        Connection& connection = _connections.at(socket);
        connection.stage = Connection::Stage::Writing;
        connection.bytes = std::move(answer);
        connection.written = 0;
        // Counted before `write`, which may close the connection and subtract the same bytes. An
        // empty answer adds 0 and is closed there at once.
        _answerBytes += connection.bytes.size();
        write(socket, connection);
    }
    dropStalledAnswers();
}

void RequestGate::write(int socket, Connection& connection) {
    while (connection.written < connection.bytes.size()) {
        const ssize_t count = ::send(socket, connection.bytes.data() + connection.written,
                                     connection.bytes.size() - connection.written, MSG_NOSIGNAL);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // Also replaces the deadline left from reading, which `dropLate` would otherwise apply
            // to the answer.
            connection.deadline = Clock::now() + kWriteStall;
            return;
        }
        if (count < 0) break;
        connection.written += static_cast<std::size_t>(count);
    }
    close(socket);
}

void RequestGate::dropLate() {
    const Clock::time_point now = Clock::now();
    // Gathered first, since `close` erases from the map that is being walked.
    std::vector<int> late;
    for (const auto& [socket, connection] : _connections) {
        if (connection.stage != Connection::Stage::Answering && connection.deadline <= now) late.push_back(socket);
    }
    for (const int socket : late)
        close(socket);
}

void RequestGate::dropStalledAnswers() {
    // Answers count in full until closed, however much has been sent. Two of 150 MiB make 300,
    // over the 256 allowed, so the one with the earlier deadline goes and 150 remain. A total
    // above zero means that some connection is in the Writing stage, so the search finds one.
    while (_answerBytes > kMostAnswerBytes) {
        const auto stalled = std::ranges::min_element(_connections, {}, [](const auto& entry) {
            const Connection& connection = entry.second;
            return connection.stage == Connection::Stage::Writing ? connection.deadline : Clock::time_point::max();
        });
        close(stalled->first);
    }
}

void RequestGate::close(int socket) {
    const auto connection = _connections.find(socket);
    // Matches what `takeAnswers` added, since `write` advances `written` and leaves `bytes` at its
    // full size.
    if (connection->second.stage == Connection::Stage::Writing) _answerBytes -= connection->second.bytes.size();
    ::close(socket);
    _connections.erase(connection);
}

void RequestGate::wake() const {
    // The count stays raised until it is read, so a wake that comes before `poll` has started is
    // not lost.
    eventfd_write(_wakeUp, 1);
}

}  // namespace vorpa::server
