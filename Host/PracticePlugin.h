#pragma once

#include "Host/AnswerQueue.h"

namespace vorpa {

/// A plug-in of the desktop host, which stands in for the service behind `Interface`.
template <class Interface>
class PracticePlugin : public Interface {
protected:
    /// Calls `callback` a moment later, on whoever is the listener by then.
    template <class Callback, class... Args>
    void answer(Callback callback, Args... args) {
        later([this, callback, args...] {
            if (auto* listener = this->listener()) (listener->*callback)(args...);
        });
    }
    void later(std::function<void()> work) { _answers.add(std::move(work)); }

private:
    AnswerQueue _answers;
};

}  // namespace vorpa
