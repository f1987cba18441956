#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "Engine/Base/Json.h"
#include "Wire/RequestText.h"

namespace vorpa {

/// What came back over HTTP; the status is 0 when the transfer failed.
struct HttpAnswer {
    long status = 0;
    std::string body;
};

/// The path goes out as it is written, dots and all.
HttpAnswer httpGet(const std::string& url);
HttpAnswer httpPost(const std::string& url, const std::string& body);

/// A number of an answer. Fails the test unless it came as decimal text.
std::int64_t numberOf(const Json& text);

/// Speaks to a server as the game does, with enciphered requests over HTTP, but sends whatever a test likes.
struct ServerClient {
    std::string endpoint;
    std::string cipherKey;
    std::string localUserKey = "test-device";
    std::string socialKey;  ///< Empty for a guest.

    /// The body of a request, enciphered anew each time. `parameters` win over the envelope's.
    std::string bodyOf(std::string_view action, RequestParameters parameters = {}) const;
    /// The whole answer; null when none came or it is not JSON.
    Json post(std::string_view action, RequestParameters parameters = {}) const;
    /// The "response" of a request that has to succeed.
    Json ask(std::string_view action, RequestParameters parameters = {}) const;
};

}  // namespace vorpa
