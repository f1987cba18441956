/*
 * Builds a settings value whose addresses all start from one server, the live and test ones being
 * equal, and gives access to the settings that the director holds. Building installs nothing: a
 * caller has to assign the result to `gameSettings()`.
 */
#include "Classes/Core/GameSettings.h"

#include <algorithm>

#include "Engine/Director.h"

namespace vorpa {

GameSettings GameSettings::forServer(std::string_view serverUrl, std::string_view cipherKey) {
    // Trailing slashes go, since each path below brings its own. If nothing else is left, npos + 1
    // wraps to 0 and gives an empty text.
    const std::string server{serverUrl.substr(0, serverUrl.find_last_not_of('/') + 1)};
    const auto keyPiece = [&](std::size_t begin, std::size_t length) {
        // `substr` throws when it starts past the end, so a short key gives short or empty pieces
        // instead.
        return std::string(cipherKey.substr(std::min(begin, cipherKey.size()), length));
    };
    return {
        .liveEndpoint = server + "/do.php",
        .testEndpoint = server + "/do.php",
        .cipherKeyPieces = {keyPiece(0, 10), keyPiece(10, 10), keyPiece(20, 12)},
        .packageFolder = server + "/packages/",
        .shareImageFolder = server + "/pictures/",
        .supportPage = server + "/qna_a.php",
        .appLink = server + "/community",
        .playStoreLink = server + "/store",
        .appStoreLink = server + "/store",
        .facebookPageLink = server + "/community",
        .socialAppStoreLink = server + "/store",
        .liveClickerPage = server + "/clicker/share_clicker.php",
        .testClickerPage = server + "/clicker/share_clicker.php",
    };
}

GameSettings& gameSettings() {
    return director().service<GameSettings>();
}

}  // namespace vorpa
