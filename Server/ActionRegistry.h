#pragma once

#include <string>
#include <string_view>

#include "Engine/Base/Json.h"
#include "Wire/RequestText.h"

namespace vorpa::server {

struct Request;

/// Carries out one kind of request and returns the "response" of its answer, or refuses.
using Action = Json(Request& request);

/// What a request asks for: its "action" and, where several requests share that, the kind that tells them apart.
struct ActionName {
    std::string action;
    std::string kind;
};

ActionName actionNameOf(const RequestParameters& parameters);

/// Null when the server has no such action.
Action* findAction(const ActionName& name);

}  // namespace vorpa::server
