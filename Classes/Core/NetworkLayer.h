#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Classes/Core/ServerValue.h"
#include "Classes/Core/Text.h"
#include "Engine/Scene/Layer.h"

namespace vorpa {

/// The value of a request's parameter: a text or a number.
struct RequestValue {
    RequestValue() = default;
    RequestValue(std::string value) : text(std::move(value)) {}
    RequestValue(std::string_view value) : text(value) {}
    RequestValue(const char* value) : text(value) {}
    template <class Number>
    requires std::is_arithmetic_v<Number> RequestValue(Number value) : text(Std::to_string(value)) {}

    std::string text;
};

using RequestParams = std::map<std::string, RequestValue>;

/// The base of every screen that talks to the game server (docs/server.md). It deals with what any answer may carry:
/// a refusal, the links and a demand to update. An answer that comes after the layer has left the stage is dropped.
class NetworkLayer : public Layer {
public:
    /// Sends a request; `requestSuccess` or `requestFailed` follows in a later step.
    ///
    ///     post("receive", {{"kind", "bonus_chip"}, {"money", chips}});
    void post(std::string_view action, RequestParams params = {});
    /// The same under a tag, for a screen with several kinds of request.
    void post(int tag, std::string_view action, RequestParams params = {});

    virtual void requestSuccess() {}
    /// No usable answer came, or the server refused and its reason is on the screen.
    virtual void requestFailed() {}
    /// For a screen's own use: the layer never calls it.
    virtual void requestRejected() {}

    /// Whether the request that ended last had no usable answer: none came, or it was no object. A refusal or a demand
    /// to update is an answer, and its box is on the screen already.
    bool gotNoAnswer() const { return _gotNoAnswer; }

    /// The last answer, whole.
    const ServerValue& answer() const { return _responseJson; }
    /// Its payload.
    ServerValue response() const { return _responseJson["response"]; }

protected:
    virtual bool acceptsAnswers() const { return true; }

    /// Tells a screen's requests apart: in the callbacks it is what it was when that request was posted.
    int _requestTag = 0;

private:
    void handleResponse(int tag, const ServerValue& received);
    bool passesVersionCheck() const;

    ServerValue _responseJson;
    bool _gotNoAnswer = false;
};

}  // namespace vorpa
