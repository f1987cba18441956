#pragma once

#include <functional>
#include <string>

#include "Classes/Core/NetworkLayer.h"

namespace vorpa {

/// A round that a machine plays by requests of its own, such as a wheel or a pick. It posts under a tag of its own and
/// posts again as a spin does: three times, then a box whose button posts once more. The machine holds its spin and its
/// bet while the round runs, and takes up its cycle again when the round ends.
class BonusRound {
public:
    using Answer = std::function<void(const ServerValue& response)>;

    /// What a request that fails comes to.
    enum class OnFailure {
        /// It is posted again as a spin is; one that the server refuses takes the player out, as a refused spin does.
        PostAgain,
        /// It is posted again as a spin is, and so is one that the server refuses, once its reason is on the screen.
        PostAgainRefusedToo,
        /// A box tells the player, and the request goes back to whoever asked, to be asked again or not. A request that
        /// the server refuses goes back the same way, once its reason is on the screen, and the player stays.
        GiveBack,
    };

    /// `layer` is the machine that posts; `tag` must be other than its spin's, 0.
    BonusRound(NetworkLayer& layer, int tag, std::string action, OnFailure onFailure = OnFailure::PostAgain)
        : _layer(layer), _tag(tag), _action(std::move(action)), _onFailure(onFailure) {}

    int tag() const { return _tag; }
    /// Whether a request that the server refuses leaves the player in the machine, the round to deal with it.
    bool keepsThePlayerWhenRefused() const { return _onFailure != OnFailure::PostAgain; }
    /// From its first request until `end`.
    bool isRunning() const { return _isRunning; }

    /// Posts a request of the round; `onAnswer` takes its response, and `onGivenBack` learns of a failure that is given
    /// back.
    void ask(RequestParams params, Answer onAnswer, std::function<void()> onGivenBack = {});
    void end() { _isRunning = false; }

    /// The layer's callbacks, for an answer under this round's tag.
    void answered(const ServerValue& response);
    void failed();

private:
    void post();

    NetworkLayer& _layer;
    int _tag;
    std::string _action;
    RequestParams _params;
    OnFailure _onFailure;
    Answer _onAnswer;
    std::function<void()> _onGivenBack;
    int _posts = 0;
    bool _isRunning = false;
};

}  // namespace vorpa
