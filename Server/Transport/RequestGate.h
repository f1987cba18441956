#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class TaskQueue;
}

namespace vorpa::server {

/// Takes the connections of a listening socket, and reads and writes them all on one thread of its own, so that a
/// client that sends or reads slowly holds none of the workers that answer. A request is handed to a worker only once
/// all of it has arrived, and one that has not within `kRequestDeadline` of its connection is dropped, however slowly
/// its bytes trickle in. An answer that is not taken for `kWriteStall` is dropped too.
class RequestGate {
public:
    static constexpr auto kRequestDeadline = std::chrono::seconds(5);
    static constexpr auto kWriteStall = std::chrono::seconds(30);
    /// A head this long that has not ended is handed over as it is, to be refused.
    static constexpr std::size_t kLargestHead = 16 * 1024;
    /// The oldest connection that is still being read gives way to a new one beyond this.
    static constexpr std::size_t kMostConnections = 512;
    /// Beyond this in answers that wait to be taken, the one that has waited longest is dropped.
    static constexpr std::size_t kMostAnswerBytes = std::size_t{256} << 20;

    /// Makes a whole HTTP answer of a whole request, on a worker.
    using Answer = std::function<std::string(const std::string& request)>;

    /// Starts at once. `largestBody` bounds what is read of a body: the head alone of a longer one is handed over.
    RequestGate(int listening, std::size_t workers, std::size_t largestBody, Answer answer);
    /// Answers what is being answered, and then closes every connection and the listening socket.
    ~RequestGate();
    RequestGate(const RequestGate&) = delete;
    RequestGate& operator=(const RequestGate&) = delete;

private:
    using Clock = std::chrono::steady_clock;

    struct Connection {
        enum class Stage { Reading, Answering, Writing };

        Stage stage = Stage::Reading;
        /// What has been read of the request, or the answer that is being written.
        std::string bytes;
        std::size_t written = 0;
        /// When the request must have arrived, or the next byte of the answer been taken.
        Clock::time_point deadline;
        bool isContinued = false;  ///< The client has been told to go on with a body that it asked to send.
    };

    void serve(const std::stop_token& stop);
    /// Waits for the next thing to do, and gives the sockets that have something for it.
    std::vector<int> waitForSockets();
    void accept();
    void read(int socket, Connection& connection);
    /// Tells a client that waits to send its body to go on.
    static void letBodyCome(int socket, Connection& connection);
    void handOver(int socket, Connection& connection, std::size_t length);
    void takeAnswers();
    void write(int socket, Connection& connection);
    void dropLate();
    void dropStalledAnswers();
    void close(int socket);
    void wake() const;

    const int _listening;
    const std::size_t _largestBody;
    const Answer _answer;
    const int _wakeUp;
    std::map<int, Connection> _connections;
    std::size_t _answerBytes = 0;

    std::mutex _mutex;
    std::vector<std::pair<int, std::string>> _answered;

    std::unique_ptr<httplib::TaskQueue> _workers;
    std::jthread _thread;
};

}  // namespace vorpa::server
