#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace vorpa {

/// The caller's side of a promise to call back: true for as long as somebody still wants the call.
class Interest {
public:
    Interest() = default;

    explicit operator bool() const { return _wanted && *_wanted; }

    /// Ends the subscription from the caller's side, once it has nothing more to say.
    void finish() const {
        if (_wanted) *_wanted = false;
    }

private:
    friend class Subscription;
    std::shared_ptr<std::atomic<bool>> _wanted;
};

/// The receiver's side of a promise to call back. Dropping it cancels the call, so nothing reaches a dead owner.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        cancel();
        _interest = std::exchange(other._interest, {});
        return *this;
    }
    ~Subscription() { cancel(); }

    static Subscription open() {
        Subscription subscription;
        subscription._interest._wanted = std::make_shared<std::atomic<bool>>(true);
        return subscription;
    }

    const Interest& interest() const { return _interest; }
    bool isActive() const { return static_cast<bool>(_interest); }
    void cancel() { _interest.finish(); }

private:
    Interest _interest;
};

}  // namespace vorpa
