/*
 * Keeps a round's latest request together with its callbacks, so that the same one can be posted
 * again after a failure.
 */
#include "Classes/Games/BonusRound.h"

#include "Classes/Widgets/MessageBox.h"

namespace vorpa {
namespace {

/// As many as a spin is posted before the player is asked.
constexpr int kPostsPerRequest = 3;

}  // namespace

void BonusRound::ask(RequestParams params, Answer onAnswer, std::function<void()> onGivenBack) {
    _isRunning = true;
    _params = std::move(params);
    _onAnswer = std::move(onAnswer);
    _onGivenBack = std::move(onGivenBack);
    _posts = 0;
    post();
}

void BonusRound::answered(const ServerValue& response) {
    _posts = 0;
    if (_onAnswer) _onAnswer(response);
}

void BonusRound::failed() {
    if (_onFailure == OnFailure::GiveBack) {
        showMessage(messages::kCheckConnection);
        if (_onGivenBack) _onGivenBack();
        return;
    }
    // `ask` makes the first post, so two failures post again and the third brings the box. The
    // button does not reset `_posts`, so a fourth failure shows the box again at once.
    if (_posts < kPostsPerRequest) return post();
    MessageBox box;
    box.message = messages::kCheckConnection;
    box.yes = YesButton::Retry;
    box.onYes = _layer.guarded([this] { post(); });
    showMessageBox(box);
}

void BonusRound::post() {
    ++_posts;
    _layer.post(_tag, _action, _params);
}

}  // namespace vorpa
