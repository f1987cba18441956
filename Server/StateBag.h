#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"
#include "Server/StateText.h"

// The steps of `VORPA_STATE` for each member: its comparison, and its entry in the list of members to write.
// clang-format off
#define VORPA_STATE_SAME(member) &&::vorpa::server::sameState(one.member, other.member)
#define VORPA_STATE_MEMBER(member)                                                       \
    ::vorpa::server::stateText::Member<StateType>{                                       \
        #member, "\"" #member "\":",                                                     \
        [](std::string& out, const StateType& state) {                                   \
            ::vorpa::server::appendStateText(out, state.member);                         \
        }},
// clang-format on

/// Inside a struct, lets a `StateBag` keep it: `VORPA_STATE(DailyStamp, day, stampedAt)`. It is stored as JSON under
/// the struct's name, and a member that the stored copy lacks takes its default, so members can be added freely. Two
/// are equal when their stored members are.
#define VORPA_STATE(Type, ...)                                                                       \
    [[maybe_unused]] static constexpr std::string_view kStateName = #Type;                           \
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)                                   \
    friend bool operator==(const Type& one, const Type& other) {                                     \
        return true NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VORPA_STATE_SAME, __VA_ARGS__));        \
    }                                                                                                \
    static void appendMembers(std::string& out, const Type& state) {                                 \
        using StateType = Type;                                                                      \
        static const auto kMembers = ::vorpa::server::stateText::byName(                             \
            std::array{NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(VORPA_STATE_MEMBER, __VA_ARGS__))}); \
        ::vorpa::server::stateText::appendObject(out, state, kMembers);                              \
    }

namespace vorpa::server {

/// The lasting state of one owner, a player or the house, as one struct for each feature.
class StateBag {
public:
    /// JSON texts by name.
    using Texts = std::map<std::string, std::string, std::less<>>;

    /// A state's struct, whatever its type.
    struct Typed {
        virtual ~Typed() = default;
    };
    template <class State>
    struct TypedAs final : Typed {
        explicit TypedAs(State state) : value(std::move(state)) {}
        const State value;
    };

    /// A stored state: the struct that the last request left, so that the next one copies it rather than reading its
    /// text again; what its text was read as, until a request has opened it; or the text alone, which did not read.
    /// Never changed once made, so that bags can share them.
    struct Stored {
        std::string text;
        std::shared_ptr<const Json> json;
        std::shared_ptr<const Typed> typed;
    };
    /// By name.
    using Kept = std::map<std::string, Stored, std::less<>>;

    /// A state opened since it was stored: its struct now, and its text when that has changed.
    struct Change {
        std::optional<std::string> text;  ///< none when the stored text still holds
        std::shared_ptr<const Typed> typed;
    };
    using Changes = std::map<std::string, Change, std::less<>>;

    StateBag() = default;
    explicit StateBag(const Texts& stored);
    explicit StateBag(Kept stored) : _stored(std::move(stored)) {}
    StateBag(const StateBag& other);
    StateBag& operator=(const StateBag& other);
    StateBag(StateBag&&) = default;
    StateBag& operator=(StateBag&&) = default;
    ~StateBag();

    /// The stored struct, or a default one at first. Changes to it are saved when the request succeeds.
    /// `key` tells several of one type apart, such as one for each machine.
    template <class State>
    State& state(std::string_view key = {}) {
        const std::string name = nameOf(State::kStateName, key);
        auto open = _open.find(name);
        if (open == _open.end()) open = _open.emplace(name, opened<State>(name)).first;
        return dynamic_cast<OpenAs<State>&>(*open->second).value;
    }

    /// Every state opened: what differs from the stored one is to be written.
    Changes changes() const;

private:
    struct Open {
        virtual ~Open() = default;
        virtual std::unique_ptr<Open> copy() const = 0;
        virtual std::optional<Change> change() const = 0;
    };

    template <class State>
    struct OpenAs final : Open {
        State value;
        /// As it was stored, so that only a change is written out.
        std::shared_ptr<const Typed> typed;
        std::shared_ptr<const Json> json;
        bool wasStored = false;

        std::unique_ptr<Open> copy() const override { return std::make_unique<OpenAs>(*this); }

        std::optional<Change> change() const override {
            if (typed) {
                if (sameState(value, static_cast<const TypedAs<State>&>(*typed).value)) return std::nullopt;
            } else if (wasStored && Json(value) == *json) {
                // Read as it was written, so the struct tells its changes from now on.
                return Change{.typed = std::make_shared<const TypedAs<State>>(value)};
            }
            std::string text;
            appendStateText(text, value);
#ifndef NDEBUG
            checkText(text, Json(value));
#endif
            return Change{std::move(text), std::make_shared<const TypedAs<State>>(value)};
        }
    };

    template <class State>
    std::unique_ptr<Open> opened(std::string_view name) const {
        auto open = std::make_unique<OpenAs<State>>();
        const Stored* stored = find(name);
        const auto* typed = stored ? dynamic_cast<const TypedAs<State>*>(stored->typed.get()) : nullptr;
        if (typed) {
            open->value = typed->value;
            open->typed = stored->typed;
        } else {
            open->json = jsonOf(stored);
            open->value = open->json->template get<State>();
        }
        open->wasStored = stored != nullptr;
        return open;
    }

    static std::string nameOf(std::string_view type, std::string_view key);
    /// In a build with checks, that a text written from the struct is the JSON library's.
    static void checkText(const std::string& text, const Json& value);
    const Stored* find(std::string_view name) const;
    static std::shared_ptr<const Json> jsonOf(const Stored* stored);

    Kept _stored;
    std::map<std::string, std::unique_ptr<Open>, std::less<>> _open;
};

}  // namespace vorpa::server
