#include "Engine/Director.h"

#include <cassert>
#include <chrono>
#include <mutex>
#include <unordered_map>

#include <malloc.h>

#include "Engine/Base/CallbackList.h"
#include "Engine/Events/EventDispatcher.h"
#include "Engine/Events/TouchRouter.h"
#include "Engine/Scene/Scheduler.h"

namespace vorpa {
namespace {

Director* current = nullptr;

/// The C library raises its threshold for giving a block pages of its own to the largest block freed so far, and gives
/// back the free top of a heap only past twice that threshold: after a package of some megabytes, the heaps of the
/// threads that held it would keep as much for good. A fixed threshold keeps the giving back prompt. Below it, the heap
/// serves a picture from memory that it has touched before, which is much faster than from fresh pages.
void returnLargeBlocksWhenFreed() {
#ifdef __GLIBC__
    constexpr int kOwnPagesFrom = 4 << 20;
    mallopt(M_MMAP_THRESHOLD, kOwnPagesFrom);
#endif
}

double systemTime() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

struct Director::State {
    std::function<double()> wallClock;
    Random random;

    Ref<Scene> scene;
    Ref<Scene> nextScene;
    std::int64_t stepCount = 0;
    std::int64_t sceneChanges = 0;
    bool paused = false;
    bool ended = false;

    std::mutex handedWorkMutex;
    std::vector<std::function<void()>> handedWork;
    CallbackList<> eachStep;
    CallbackList<> afterSceneChange;

    std::vector<std::pair<ServiceKey, std::shared_ptr<void>>> services;
    std::unordered_map<ServiceKey, void*> serviceIndex;

    /// A scene that is about to go takes no more input, so one tap cannot lead two ways.
    bool takesInput() const { return scene && !nextScene && !paused; }
};

Director& director() {
    assert(current);
    return *current;
}

Director::Director(Settings settings)
    : _state(new State{settings.wallClock ? settings.wallClock : systemTime, Random{settings.seed}}) {
    assert(!current);
    current = this;
    returnLargeBlocksWhenFreed();
    service<Scheduler>();
    service<EventDispatcher>();
    service<TouchRouter>();
}

Director::~Director() {
    touchCancelled();
    if (_state->scene) _state->scene->leave();
    _state->scene = nullptr;
    _state->nextScene = nullptr;
    service<Scheduler>().releaseRetired();
    while (!_state->services.empty()) {
        const auto [key, last] = std::move(_state->services.back());
        _state->services.pop_back();
        _state->serviceIndex.erase(key);
    }
    current = nullptr;
}

Scene* Director::runningScene() const {
    return _state->scene;
}

void Director::replaceScene(Ref<Scene> scene) {
    if (!scene) return;
    if (_state->nextScene) service<Scheduler>().retire(*_state->nextScene);
    _state->nextScene = std::move(scene);
}

void Director::step() {
    if (_state->paused) return;
    ++_state->stepCount;
    runHandedWork();
    _state->eachStep();
    Scheduler& scheduler = service<Scheduler>();
    scheduler.advance();
    scheduler.releaseRetired();
    if (_state->nextScene) changeScene();
}

void Director::runHandedWork() {
    std::vector<std::function<void()>> work;
    {
        const std::lock_guard lock{_state->handedWorkMutex};
        work.swap(_state->handedWork);
    }
    for (const auto& item : work)
        item();
}

void Director::changeScene() {
    const Ref<Scene> next = std::exchange(_state->nextScene, nullptr);
    touchCancelled();
    if (_state->scene) _state->scene->leave();
    _state->scene = next;
    ++_state->sceneChanges;
    service<Scheduler>().releaseRetired();
    next->enter();
    next->finishEntering();
    _state->afterSceneChange();
}

void Director::draw(Canvas& canvas) {
    if (_state->scene) _state->scene->visit(canvas, {});
}

std::int64_t Director::stepCount() const {
    return _state->stepCount;
}

std::int64_t Director::sceneChanges() const {
    return _state->sceneChanges;
}

void Director::pause() {
    touchCancelled();
    _state->paused = true;
}

void Director::resume() {
    _state->paused = false;
}

bool Director::isPaused() const {
    return _state->paused;
}

void Director::end() {
    _state->ended = true;
}

bool Director::hasEnded() const {
    return _state->ended;
}

void Director::touchBegan(Vec2 location) {
    if (_state->takesInput()) service<TouchRouter>().begin(*_state->scene, location);
}

void Director::touchMoved(Vec2 location) {
    if (_state->takesInput()) service<TouchRouter>().move(location);
}

void Director::touchEnded(Vec2 location) {
    if (_state->takesInput()) service<TouchRouter>().end(location);
}

void Director::touchCancelled() {
    service<TouchRouter>().cancel();
}

void Director::pressBackKey() {
    if (_state->takesInput()) dispatch(kBackKey);
}

void Director::runOnMainThread(std::function<void()> work) {
    const std::lock_guard lock{_state->handedWorkMutex};
    _state->handedWork.push_back(std::move(work));
}

Subscription Director::eachStep(std::function<void()> callback) {
    return _state->eachStep.add(std::move(callback));
}

Subscription Director::afterSceneChange(std::function<void()> callback) {
    return _state->afterSceneChange.add(std::move(callback));
}

std::int64_t Director::now() const {
    return static_cast<std::int64_t>(preciseNow());
}

double Director::preciseNow() const {
    return _state->wallClock();
}

Random& Director::random() {
    return _state->random;
}

void* Director::addService(ServiceKey key, std::shared_ptr<void> service) {
    _state->services.emplace_back(key, service);
    return _state->serviceIndex[key] = service.get();
}

void* Director::lookUpService(ServiceKey key) const {
    const auto found = _state->serviceIndex.find(key);
    return found != _state->serviceIndex.end() ? found->second : nullptr;
}

}  // namespace vorpa
