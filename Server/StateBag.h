#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"

/// Inside a struct, lets a `StateBag` keep it: `VORPA_STATE(DailyStamp, day, stampedAt)`. It is stored as JSON under
/// the struct's name, and a member that the stored copy lacks takes its default, so members can be added freely.
#define VORPA_STATE(Type, ...)                            \
    static constexpr std::string_view kStateName = #Type; \
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)

namespace vorpa::server {

/// The lasting state of one owner, a player or the house, as one struct for each feature.
class StateBag {
public:
    /// JSON texts by name.
    using Texts = std::map<std::string, std::string, std::less<>>;
    /// A stored state: its text, or what the text was read as, which is kept between requests so that a state is
    /// read once rather than at every request.
    struct Stored {
        std::string text;                  ///< read only when `json` is missing
        std::shared_ptr<const Json> json;  ///< never changed once made, so that bags can share it
    };
    /// By name.
    using Kept = std::map<std::string, Stored, std::less<>>;

    StateBag() = default;
    explicit StateBag(const Texts& stored);
    explicit StateBag(Kept stored) : _stored(std::move(stored)) {}

    /// The stored struct, or a default one at first. Changes to it are saved when the request succeeds.
    /// `key` tells several of one type apart, such as one for each machine.
    template <class State>
    State& state(std::string_view key = {}) {
        const std::string name = nameOf(State::kStateName, key);
        auto open = _open.find(name);
        if (open == _open.end()) {
            const auto write = [](const std::any& value) { return Json(std::any_cast<const State&>(value)); };
            std::shared_ptr<const Json> before = stored(name);
            State value = before->template get<State>();
            open = _open.emplace(name, Open{std::move(value), write, std::move(before)}).first;
        }
        return std::any_cast<State&>(open->second.value);
    }

    /// What differs from the stored states, both as text and as read.
    Kept changes() const;

private:
    struct Open {
        std::any value;
        Json (*write)(const std::any&);
        std::shared_ptr<const Json> stored;  ///< as it was read, so that only a change is written out
    };

    static std::string nameOf(std::string_view type, std::string_view key);
    std::shared_ptr<const Json> stored(std::string_view name) const;

    Kept _stored;
    std::map<std::string, Open> _open;
};

}  // namespace vorpa::server
