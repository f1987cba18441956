#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace vorpa {

/// The name and signature of a method that the host may offer, such as `HostMethod<void(int, int)>{"remind"}`.
template <class Signature>
struct HostMethod {
    std::string_view name;
};

/// The methods that the host application offers to the game. Any of them may be missing.
class HostBridge {
public:
    /// Gives the method's result, or nothing when the host has no method of this name and signature.
    /// For a method without a result it gives whether there was one.
    template <class Result, class... Params>
    auto call(HostMethod<Result(Params...)> method, std::type_identity_t<Params>... args) const {
        const auto found = _methods.find(method.name);
        const auto* function =
            found != _methods.end() ? std::any_cast<std::function<Result(Params...)>>(&found->second) : nullptr;
        if constexpr (std::is_void_v<Result>) {
            if (function) (*function)(args...);
            return function != nullptr;
        } else {
            return function ? std::optional<Result>((*function)(args...)) : std::nullopt;
        }
    }

    template <class Signature>
    void offer(HostMethod<Signature> method, std::type_identity_t<std::function<Signature>> function) {
        _methods[std::string(method.name)] = std::move(function);
    }
    void withdraw(std::string_view name) { _methods.erase(std::string(name)); }

private:
    std::map<std::string, std::any, std::less<>> _methods;
};

HostBridge& hostBridge();

}  // namespace vorpa
