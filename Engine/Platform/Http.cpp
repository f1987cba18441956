#include "Engine/Platform/Http.h"

#include <algorithm>

#include "Engine/Base/Log.h"
#include "Engine/Director.h"
#include "Engine/Platform/HttpWorker.h"

namespace vorpa {

/// The callbacks stay here, so that whatever they hold dies on the main thread.
struct Http::Pending {
    std::shared_ptr<HttpTransfer> transfer;
    Completion completion;
    std::function<void(int)> onProgress;
    int reportedPercent = -1;
};

Http::Http() : _worker(std::make_unique<HttpWorker>()), _stepping(director().eachStep([this] { deliver(); })) {}

Http::~Http() = default;

Subscription Http::send(HttpRequest request, Completion completion) {
    auto subscription = Subscription::open();
    auto transfer = std::make_shared<HttpTransfer>();
    _pending.push_back({transfer, std::move(completion), std::exchange(request.onProgress, {})});
    transfer->request = std::move(request);
    transfer->wanted = subscription.interest();
    _worker->add(std::move(transfer));
    return subscription;
}

Subscription Http::get(std::string url, Completion completion) {
    return send({.url = std::move(url)}, std::move(completion));
}

Subscription Http::post(std::string url, std::string body, Completion completion) {
    return send({.url = std::move(url), .body = std::move(body)}, std::move(completion));
}

bool Http::waitUntilAtMost(int count, Seconds patience) {
    return _worker->waitUntilAtMost(count, patience);
}

void Http::deliver() {
    // Most steps of a wait have nothing to tell, and those must not allocate: the reels turn through them.
    const auto hasNews = [](const Pending& pending) {
        const HttpTransfer& transfer = *pending.transfer;
        return transfer.finished || !transfer.wanted || pending.onProgress;
    };
    if (std::ranges::none_of(_pending, hasNews)) return;

    // A callback may send again, so the list is taken aside, and what is unfinished goes back in front.
    std::vector<Pending> unfinished;
    for (Pending& pending : std::exchange(_pending, {})) {
        HttpTransfer& transfer = *pending.transfer;
        const bool finished = transfer.finished;
        const int percent = transfer.percent;
        if (transfer.wanted && pending.onProgress && percent > pending.reportedPercent) {
            pending.onProgress(pending.reportedPercent = percent);
        }
        if (!transfer.wanted) continue;
        if (!finished) {
            unfinished.push_back(std::move(pending));
            continue;
        }
        if (!transfer.response.succeeded) logging::trace("{}: {}", transfer.request.url, transfer.response.error);
        transfer.wanted.finish();
        if (pending.completion) pending.completion(transfer.response);
    }
    _pending.insert(_pending.begin(), std::move_iterator(unfinished.begin()), std::move_iterator(unfinished.end()));
}

Http& http() {
    return director().service<Http>();
}

}  // namespace vorpa
