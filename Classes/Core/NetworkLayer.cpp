/*
 * Wraps a screen's parameters in the common envelope, ciphers them, posts them and sorts the
 * answer. An answer passes in turn the checks for a usable object, for a refusal and for a demand
 * to update, and only then reaches `requestSuccess`. The first two end in `requestFailed`, while a
 * demand to update shows its notice and calls neither. The link texts and the version check are
 * shared by all layers through `GameInfo`.
 */
#include "Classes/Core/NetworkLayer.h"

#include "Classes/Core/GameInfo.h"
#include "Classes/Core/GameSettings.h"
#include "Classes/Core/HostMethods.h"
#include "Classes/Core/ServerNotices.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/HostService.h"
#include "Engine/Platform/Http.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Wire/RequestText.h"

namespace vorpa {
namespace {

// The numbers are those of the answer's "force_update". Another number, such as the 0 that a
// missing member reads as, demands nothing.
enum class UpdateDemand { Required = 1, Offered = 2, Maintenance = 3 };

constexpr std::string_view kUpdateMessage = "To play this game, you need to update to the latest version.";
constexpr std::string_view kMaintenanceMessage =
    "So sorry! Vorpa Corvel Slots is currently under maintenance. Thank you for your patience.";

bool endsApplication(int status) {
    return status == 2 || status == 3;
}

/// The envelope's fields win over the screen's own.
RequestParameters inEnvelope(std::string_view action, RequestParams params) {
    RequestParameters parameters{
        {"action", std::string(action)},
        {"app_name", "VorpaCorvelSlots"},
        {"ver", GameInfo::getInstance().appVersion},
        {"device", "android"},
        {"os", "4.0.0"},
        {"device_token", keyValueStore().getString("device_token")},
        {"local_user_key", GameInfo::getLocalKey()},
        {"fb_user_key", GameInfo::getFBKey()},
        {"is_local", GameInfo::isLocal() ? "1" : "0"},
    };
    // `try_emplace` skips a key that exists, so the envelope has to be filled in before this loop
    // to keep its precedence.
    for (auto& [key, value] : params)
        parameters.try_emplace(key, std::move(value.text));
    return parameters;
}

std::string getCryptoString(const std::string& text) {
    const auto& [first, second, third] = gameSettings().cipherKeyPieces;
    return host::aesEncode(text, first + second + third);
}

const std::string& endpoint() {
    // `isLiveBuild` starts at 0, which selects the test endpoint until it is set.
    return GameInfo::getInstance().isLiveBuild ? gameSettings().liveEndpoint : gameSettings().testEndpoint;
}

void storeLinks(const ServerValue& answer) {
    const auto store = [&](std::string_view key, const std::string& standIn) {
        GameInfo::set(key, answer[key].isText() ? answer[key].toText() : standIn);
    };
    store("play_store", gameSettings().playStoreLink);
    store("app_store", gameSettings().appStoreLink);
    store("facebook_page", gameSettings().facebookPageLink);
}

}  // namespace

void NetworkLayer::post(int tag, std::string_view action, RequestParams params) {
    // Set first, because the other overload captures the member as the request's tag. A post
    // without a tag goes out under whatever tag the member holds then.
    _requestTag = tag;
    post(action, std::move(params));
}

void NetworkLayer::post(std::string_view action, RequestParams params) {
    const RequestParameters parameters = inEnvelope(action, std::move(params));
    const std::string text = joinRequestText(parameters);

    // Nothing in the text is escaped, so a separator inside a key or a value would forge parameters.
    if (splitRequestText(text) != parameters) {
        logging::warn("The \"{}\" request is not sent: a parameter holds the separator", action);
        // The null answer makes `handleResponse` report a failure with `gotNoAnswer()` true. It is
        // queued, not called here, so that the callback does not run inside `post`.
        director().runOnMainThread(guarded([this, tag = _requestTag] { handleResponse(tag, {}); }));
        return;
    }
    // Parsed on the worker thread: a spin's answer is the largest text that the game reads while it plays.
    const auto parse = [](const HttpResponse& reply) { return ServerValue::parse(reply.body); };
    // The tag is captured by value: if requests 1 and 2 are both under way, the answer to 1 still
    // arrives with tag 1.
    const auto handle = [this, tag = _requestTag](const HttpResponse&, const ServerValue& answer) {
        handleResponse(tag, answer);
    };
    keep(http().send<ServerValue>({.url = endpoint(), .body = "p=" + getCryptoString(text)}, parse, handle));
}

void NetworkLayer::handleResponse(int tag, const ServerValue& received) {
    // Comes before any change, so a layer that declines an answer keeps its earlier tag and
    // answer.
    if (!acceptsAnswers()) return;
    _requestTag = tag;
    // Returning here leaves `_responseJson` alone, so `answer()` still gives the previous answer
    // after such a failure.
    _gotNoAnswer = !received.isObject();
    if (_gotNoAnswer) return requestFailed();

    _responseJson = received;
    // Any reason that is not null is a refusal, even an empty text. The answer is stored by now,
    // so `requestFailed` can read it.
    if (const ServerValue reason = received["reason"]) {
        hostService<ServerNotices>().showReason(reason.toText(), endsApplication(received["status"].toInt()));
        return requestFailed();
    }
    storeLinks(received);
    if (passesVersionCheck()) requestSuccess();
}

bool NetworkLayer::passesVersionCheck() const {
    // A reference, so that setting it below ends the check for the other layers too.
    bool& versionChecked = GameInfo::getInstance().versionChecked;
    if (versionChecked) return true;

    const auto demand = static_cast<UpdateDemand>(_responseJson["force_update"].toInt());
    const ServerValue message = _responseJson["force_update_message"];
    switch (demand) {
        case UpdateDemand::Required:
        case UpdateDemand::Offered:
            hostService<ServerNotices>().showUpdate(message.toText(kUpdateMessage), demand == UpdateDemand::Offered);
            // An optional update also withholds `requestSuccess`, and since `versionChecked` stays
            // false the next answer is examined again.
            return false;
        case UpdateDemand::Maintenance:
            hostService<ServerNotices>().showMaintenance(message.toText(kMaintenanceMessage));
            return false;
    }
    versionChecked = true;
    return true;
}

}  // namespace vorpa
