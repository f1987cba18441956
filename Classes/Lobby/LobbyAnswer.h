#pragma once

#include "Classes/Core/ServerValue.h"

namespace vorpa {

/// Copies the events, offers, pools and gifts of the "loading" answer's "response" into `GameInfo`.
void storeLobbyAnswer(const ServerValue& response);

}  // namespace vorpa
