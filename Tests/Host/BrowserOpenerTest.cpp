/*
 * Replaces the desktop's opener with a small script at the front of PATH and checks what
 * BrowserOpener hands to it and how it reports failure. The script leaves its argument in a file
 * beside itself, which the test reads once the process has ended. PATH belongs to the whole test
 * process, so the fixture puts it back after each test.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Engine/Platform/TempFolder.h"
#include "Host/BrowserOpener.h"
#include "Tests/Support/GameTest.h"

namespace vorpa {
namespace {

/// The desktop's opener is a program on the path: these tests put one of their own there.
class Browser : public GameTest {
protected:
    // Copied into a string at once, since setenv may invalidate the pointer that getenv returned.
    Browser() : _path(std::getenv("PATH") ? std::getenv("PATH") : "") {}
    ~Browser() override { setenv("PATH", _path.c_str(), 1); }

    /// An opener that writes the address it was given and ends with `status`.
    void installOpener(int status) {
        const std::filesystem::path opener = _bin.path() / "xdg-open";
        // The stream is a temporary, so the file is closed at the end of this statement, before it
        // is run. printf adds no newline, which lets the test compare the address exactly.
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened\"\nexit " << status
                              << "\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        // The old path stays behind the new folder because the script itself calls dirname.
        setenv("PATH", (_bin.path().string() + ":" + _path).c_str(), 1);
    }

    /// The opener is a process of its own, which takes real time.
    void waitForOpener() {
        // Gives up after about ten seconds. The game must be stepped between the sleeps, or it
        // would not notice that the process has ended.
        for (int tries = 0; tries < 1000 && browser.isWaiting(); ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            pilot.step();
        }
        EXPECT_FALSE(browser.isWaiting());
        pilot.wait(0.5);
    }

    std::string opened() const {
        std::ifstream file(_bin.path() / "opened");
        return {std::istreambuf_iterator<char>(file), {}};
    }

    TempFolder _bin;
    BrowserOpener browser;

private:
    std::string _path;
};

TEST_F(Browser, AnAddressGoesToTheDesktopsOpenerWholeAndQuietly) {
    installOpener(0);
    // A shell would split this at the space and the semicolon and run the part in brackets.
    const std::string address = "http://127.0.0.1:1/page?key=a b;$(touch x)";
    EXPECT_TRUE(browser.open(address));
    waitForOpener();
    EXPECT_EQ(opened(), address) << "one argument, never through a shell";
    EXPECT_FALSE(pilot.sees("could not be opened"));
}

TEST_F(Browser, ADesktopWithNothingToOpenAPageSaysSoInABox) {
    installOpener(3);
    expectWarning("the desktop could not open");
    // True although the page will not open: the process did start, and its status is known only
    // when it ends.
    EXPECT_TRUE(browser.open("http://127.0.0.1:1/qna_a.php?key=secret"));
    waitForOpener();
    pilot.waitToSee("This page could not be opened here:");
    EXPECT_TRUE(pilot.sees("http://127.0.0.1:1/qna_a.php"));
    EXPECT_FALSE(pilot.sees("secret"));
}

TEST_F(Browser, WithoutAnOpenerTheAddressIsRefusedAtOnce) {
    // The folder is empty and is now the whole path, so no real opener of the computer can be
    // found.
    setenv("PATH", _bin.path().c_str(), 1);
    expectWarning("no program opens web pages here");
    EXPECT_FALSE(browser.open("http://127.0.0.1:1/page"));
}

}  // namespace
}  // namespace vorpa
