/*
 * Runs curl's multi interface on one background thread that carries the transfers side by side.
 * `HttpWorker::add` queues a transfer and wakes the thread; `run` moves the queue into the
 * `Session`, lets `advance` start, move on and judge the transfers, and passes the ended ones to
 * `finish`. The mutex guards `_added` and `_unfinished`. The session's jobs have no lock, because
 * while the thread runs it alone touches them; other threads may only call `wake`.
 */
#include "Engine/Platform/HttpWorker.h"

#include <algorithm>
#include <list>

#include <curl/curl.h>

#include "Engine/Platform/Address.h"

namespace vorpa {

namespace {

using Clock = std::chrono::steady_clock;

// Counted from the start of the POST in front: with A and B queued together, B starts once A has
// ended, or in the first pass after 400 ms if A is still running.
constexpr auto kOrderingPatience = std::chrono::milliseconds(400);
// Caps the sleep while there are jobs, because neither an ended subscription nor the end of
// `kOrderingPatience` wakes curl's poll.
constexpr int kBusyPollMilliseconds = 50;
constexpr int kIdlePollMilliseconds = 60'000;
constexpr long kMaxRedirects = 5;
constexpr long kStallSeconds = 30;
constexpr char kWebProtocols[] = "http,https";

long milliseconds(Seconds duration) {
    return static_cast<long>(duration * 1000);
}

bool isLoopback(const std::string& address) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    char* part = nullptr;
    curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0);
    if (curl_url_get(url.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK) return false;
    const std::string host = part;
    curl_free(part);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::size_t receive(char* bytes, std::size_t, std::size_t count, void* context) {
    auto& transfer = *static_cast<HttpTransfer*>(context);
    // A body of exactly `maxBytes` still passes. Taking fewer bytes than were offered makes curl
    // stop with `CURLE_WRITE_ERROR`, which `judge` words as a too long answer.
    if (transfer.response.body.size() + count > transfer.request.maxBytes) return 0;
    transfer.response.body.append(bytes, count);
    return count;
}

int noteProgress(void* context, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
    // 300 of 1200 bytes give 25. While the length is unknown `total` is 0 and `percent` stays at
    // -1, which `Http::deliver` does not report.
    if (total > 0) static_cast<HttpTransfer*>(context)->percent = static_cast<int>(100.0 * received / total);
    return 0;
}

CURL* makeHandle(HttpTransfer& transfer) {
    const HttpRequest& request = transfer.request;
    CURL* handle = curl_easy_init();
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kWebProtocols);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // A POST that fails on a reused connection is silently sent again, and a spin must not be.
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request.connectTimeout));
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, milliseconds(request.timeout));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, noteProgress);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
    if (isLoopback(request.url)) curl_easy_setopt(handle, CURLOPT_PROXY, "");
    if (request.body) {
        // curl does not copy the body, so it must outlive the handle; the job's `transfer` sees to
        // that. The explicit size lets a body contain zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body->size()));
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body->data());
    }
    return handle;
}

void judge(HttpResponse& response, CURL* handle, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (result != CURLE_OK) {
        response.error = result == CURLE_WRITE_ERROR ? "the answer is too long" : curl_easy_strerror(result);
        // A transfer that broke off loses its partial body, while an answer such as 404 keeps its
        // body beside the error "status 404".
        response.body.clear();
    } else if (status / 100 != 2) {
        response.error = "status " + std::to_string(status);
    }
    response.succeeded = response.error.empty();
}

}  // namespace

/// The transfers that the thread has taken over, waiting or running.
class HttpWorker::Session {
public:
    Session() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        _multi = curl_multi_init();
    }
    ~Session() {
        for (Job& job : _jobs)
            close(job);
        curl_multi_cleanup(_multi);
        curl_global_cleanup();
    }

    void add(std::shared_ptr<HttpTransfer> transfer) { _jobs.push_back({std::move(transfer)}); }
    void wake() { curl_multi_wakeup(_multi); }
    void sleep() {
        curl_multi_poll(_multi, nullptr, 0, _jobs.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds, nullptr);
    }

    /// Moves every transfer on, and gives those that have ended.
    std::vector<std::shared_ptr<HttpTransfer>> advance() {
        startWaiting();
        int count = 0;
        curl_multi_perform(_multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi, &count)) {
            Job& job = *std::ranges::find(_jobs, message->easy_handle, &Job::handle);
            judge(job.transfer->response, job.handle, message->data.result);
            job.ended = true;
        }

        std::vector<std::shared_ptr<HttpTransfer>> ended;
        _jobs.remove_if([&](Job& job) {
            // An abandoned GET is given back among the ended ones, so that `finish` still counts
            // it off.
            const bool abandoned = !job.transfer->wanted && !job.transfer->request.body;
            if (!job.ended && !abandoned) return false;
            close(job);
            ended.push_back(job.transfer);
            return true;
        });
        return ended;
    }

private:
    struct Job {
        std::shared_ptr<HttpTransfer> transfer;
        CURL* handle = nullptr;
        Clock::time_point started;
        bool ended = false;
    };

    void startWaiting() {
        bool postsWait = false;
        for (Job& job : _jobs) {
            const bool isPost = job.transfer->request.body.has_value();
            // The list keeps the order of sending, so the earliest waiting POST goes first and
            // then holds back the next for its own 400 ms. A GET never waits here.
            if (isPost && postsWait) continue;
            if (!job.handle) start(job);
            if (isPost) postsWait = Clock::now() - job.started < kOrderingPatience;
        }
    }

    void start(Job& job) {
        if (!isWebAddress(job.transfer->request.url)) {
            job.transfer->response.error = "not a web address";
            job.ended = true;
            return;
        }
        job.handle = makeHandle(*job.transfer);
        job.started = Clock::now();
        curl_multi_add_handle(_multi, job.handle);
    }

    void close(Job& job) {
        if (!job.handle) return;
        curl_multi_remove_handle(_multi, job.handle);
        curl_easy_cleanup(job.handle);
    }

    CURLM* _multi = nullptr;
    std::list<Job> _jobs;
};

HttpWorker::HttpWorker() : _session(std::make_unique<Session>()), _thread([this] { run(); }) {}

HttpWorker::~HttpWorker() {
    // Set before the wake; otherwise the thread could wake, see no stop and sleep again, for up to
    // a minute when idle.
    _stopping = true;
    _session->wake();
    _thread.join();
}

void HttpWorker::add(std::shared_ptr<HttpTransfer> transfer) {
    const std::lock_guard lock(_mutex);
    _added.push_back(std::move(transfer));
    ++_unfinished;
    _session->wake();
}

bool HttpWorker::waitUntilAtMost(int count, Seconds patience) {
    std::unique_lock lock(_mutex);
    // A transfer counts from `add` until `finish`, so a `count` of 0 waits for all of them, but
    // their completions still come later from `Http::deliver`.
    return _finishedOne.wait_for(lock, std::chrono::duration<Seconds>(patience), [&] { return _unfinished <= count; });
}

void HttpWorker::run() {
    while (!_stopping) {
        {
            const std::lock_guard lock(_mutex);
            for (auto& transfer : std::exchange(_added, {}))
                _session->add(std::move(transfer));
        }
        const auto ended = _session->advance();
        for (const auto& transfer : ended)
            finish(*transfer);
        // After an ending the loop goes round at once, so that a POST held behind the ended one
        // need not wait out a poll.
        if (ended.empty()) _session->sleep();
    }
}

void HttpWorker::finish(HttpTransfer& transfer) {
    // The digest runs without the lock, so that `add` is not held up by it, and before `finished`
    // is set, since the main thread may read the response from then on. Other transfers stand
    // still meanwhile.
    if (transfer.response.succeeded && transfer.wanted && transfer.request.digest) {
        transfer.request.digest(transfer.response);
    }
    const std::lock_guard lock(_mutex);
    transfer.finished = true;
    --_unfinished;
    _finishedOne.notify_all();
}

}  // namespace vorpa
