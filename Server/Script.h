#pragma once

#include <any>
#include <optional>
#include <vector>

namespace vorpa::server {

/// The outcomes that a test has queued, each waiting for the action that asks for its type.
class Script {
public:
    void push(std::any outcome) { _outcomes.push_back(std::move(outcome)); }

    template <class Outcome>
    std::optional<Outcome> take() {
        for (auto queued = _outcomes.begin(); queued != _outcomes.end(); ++queued) {
            if (auto* outcome = std::any_cast<Outcome>(&*queued)) {
                std::optional<Outcome> taken = std::move(*outcome);
                _outcomes.erase(queued);
                return taken;
            }
        }
        return std::nullopt;
    }

private:
    std::vector<std::any> _outcomes;
};

}  // namespace vorpa::server
