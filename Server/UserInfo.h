#pragma once

#include "Server/Request.h"

namespace vorpa::server {

/// The whole "user_info" record. It replaces the client's, so build it last and never send a part of it.
Json userInfo(Request& request);

/// `response` with the player's record added: the last line of most actions.
Json withUserInfo(Request& request, Json response = Json::object());

/// The same record as a member of the answer's response, written out after the request commits from a copy of the
/// player's record as it is now. Only for the response that the action answers with.
void writeUserInfoLater(Request& request);

/// The "vip_info" table, which only the lobby's answer carries in its record.
Json vipInfo();

}  // namespace vorpa::server
