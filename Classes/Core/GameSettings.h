#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vorpa {

/// Where the game finds its server and its pages. The host fills `gameSettings()` in before the launch.
struct GameSettings {
    /// Settings that find everything on one server, such as "http://127.0.0.1:8080". The key has 32 characters.
    static GameSettings forServer(std::string_view serverUrl, std::string_view cipherKey);

    std::string liveEndpoint;
    std::string testEndpoint;
    /// The game talks to the test server, and shows the extras of a test build.
    bool isTestServer = false;
    /// The key of the request cipher, which is joined only for a request.
    std::array<std::string, 3> cipherKeyPieces;

    /// Folders: a file's name is appended.
    std::string packageFolder;
    std::string shareImageFolder;

    std::string supportPage;
    /// The game's own page, which shares and invitations link to.
    std::string appLink;
    /// These three stand in when an answer has no link of its own.
    std::string playStoreLink;
    std::string appStoreLink;
    std::string facebookPageLink;
    /// The store's page of the social network's own application.
    std::string socialAppStoreLink;
    /// The page where friends collect the chips of a shared clicker event, on the live and the test server.
    std::string liveClickerPage;
    std::string testClickerPage;
};

GameSettings& gameSettings();

}  // namespace vorpa
