/*
 * Carries host calls into the game: push messages and tokens become events sent from a main-thread
 * task, while pause and resume act at once on the director and then on the music and effects.
 */
#include "Classes/App/HostEntries.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/ZvAudioEngine.h"
#include "Engine/Director.h"
#include "Engine/Platform/KeyValueStore.h"

namespace vorpa::entry {

void showGCMPopup(std::string message) {
    // The task owns the text by move, because it may run after this call has returned.
    director().runOnMainThread([message = std::move(message)] { dispatch(events::kReceivedGcmNotification, message); });
}

void showGCMPopup(const std::string&, const std::string&, std::string message) {
    showGCMPopup(std::move(message));
}

void receivedGCMToken(std::string token) {
    director().runOnMainThread([token = std::move(token)] {
        dispatch(events::kReceivedGcmToken, token);
        keyValueStore().setString("device_token", token);
    });
}

void onGamePause() {
    director().pause();
    ZvAudioEngine::getInstance().pauseBackgroundMusic();
    ZvAudioEngine::getInstance().pauseAllEffects();
}

void onGameResume() {
    director().resume();
    ZvAudioEngine::getInstance().resumeBackgroundMusic();
    ZvAudioEngine::getInstance().resumeAllEffects();
}

}  // namespace vorpa::entry
