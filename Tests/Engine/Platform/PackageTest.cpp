/*
 * Downloads and installs zip packages from a server inside the test into a storage folder, and
 * checks the files left there and what the delegate hears. The fixture is that delegate, and it
 * serves its own version and zip strings, so a test changes them and downloads again to play a new
 * release. Refused packages are judged by comparing the whole folder tree before and after. Other
 * tests call the installer directly, to set a size limit, measure memory or kill it half way.
 */
#include <csignal>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "Engine/Platform/PackageDownloader.h"
#include "Engine/Platform/PackageInstaller.h"
#include "Tests/Engine/Platform/WebTest.h"
#include "Tests/Support/Zips.h"

namespace vorpa {
namespace {

namespace fs = std::filesystem;
using Error = PackageDownloader::Error;

class Package : public WebTest, public PackageDownloader::Delegate {
protected:
    Package() {
        fs::create_directory(storage);
        web.Get("/Frog.zip", serving(zip)).Get("/Frog.txt", serving(version));
        serve();
    }

    // The bytes are captured by reference and read at each request, so they must outlive the
    // server's use of them, and a later change to version or zip is what the next download gets.
    // An empty string is answered with 404, which is how a test makes a file go missing.
    httplib::Server::Handler serving(const std::string& bytes) {
        return [&](const httplib::Request&, httplib::Response& response) {
            response.status = bytes.empty() ? 404 : 200;
            response.set_content(bytes, "application/octet-stream");
        };
    }

    // Clears what the last download reported, so that a test reads the outcome of this one alone.
    // The update is called by hand to set the downloader going without waiting for a step.
    Ref<PackageDownloader> start() {
        succeeded = false;
        error.reset();
        const auto downloader = create<PackageDownloader>(url("/Frog.zip"), url("/Frog.txt"), frogPlace(), *this);
        scene().addChild(downloader)->update();
        return downloader;
    }

    // Finishing twice also carries through a transfer begun by the completion of an earlier one.
    Ref<PackageDownloader> download() {
        const auto downloader = start();
        finishTransfers();
        finishTransfers();
        return downloader;
    }

    PackagePlace frogPlace() const { return {storage, "Frog"}; }

    /// Everything in and around the storage folder.
    std::map<fs::path, std::optional<std::string>> contents() const {
        // A folder is listed with nullopt in place of contents, so even an empty folder left
        // behind makes two listings differ.
        std::map<fs::path, std::optional<std::string>> found;
        for (const auto& entry : fs::recursive_directory_iterator(writable.path()))
            found[entry.path()] = readFile(entry.path());
        return found;
    }

    void onError(Error code) override { error = code; }
    void onProgress(int percent) override { progress = percent; }
    void onSuccess() override { succeeded = true; }

    const fs::path storage = writable.path() / "storage";
    std::string version = "1";
    std::string zip = zipOf({{"Frog/reels/a.png", "old"}, {"Frog/b.png", "old"}});
    bool succeeded = false;
    std::optional<Error> error;
    int progress = -1;
};

TEST_F(Package, IsInstalledOnceAndReplacedWholeByANewVersion) {
    EXPECT_EQ(download()->version(), "1");
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(progress, 100);
    EXPECT_EQ(readFile(storage / "Frog/reels/a.png"), "old");

    // The version served is still 1, the one just installed, so there is nothing to replace.
    download();
    EXPECT_EQ(error, Error::NoNewVersion);

    version = "2";
    // An entry given by name alone holds "new". With b.png left out, its absence afterwards shows
    // that the old folder was replaced and not merged into.
    zip = zipOf({{"Frog/reels/a.png"}});
    download();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(readFile(storage / "Frog/reels/a.png"), "new");
    EXPECT_FALSE(fs::exists(storage / "Frog/b.png"));
}

TEST_F(Package, ABadOneIsAnUnzipErrorAndChangesNothing) {
    download();
    writable.write("storage/gameinfo.dat", "the player");
    writable.write("storage/saves/one", "the player");
    installPackage("Toad.zip", zipOf({{"Toad/a.png", "toad"}}), {storage, "Toad"});
    const auto before = contents();

    // A good entry comes first in each package. An install that unpacked as it went would turn
    // b.png from "old" to "new" before it met the bad entry, and the comparison would show it.
    const auto with = [](ZipEntry entry) { return zipOf({{"Frog/b.png"}, std::move(entry)}); };
    const std::string whole = with({"Frog/c.png", "xyz"});
    std::string flipped = whole;
    // The search stops at the name in the entry's own header, ahead of the zip's closing
    // directory. The bit flipped lies just behind that name, so the names and declared sizes stay
    // as they were.
    flipped.at(flipped.find("Frog/c.png") + std::strlen("Frog/c.png")) ^= 0x10;
    const std::map<std::string, std::string> packages{
        {"absolute", with({(writable.path() / "escaped").string()})},
        {"climbing", with({"../escaped"})},
        {"climbing later", with({"Frog/../../../escaped"})},
        {"backslashes", with({"Frog/..\\..\\escaped"})},
        {"link", with({"Frog/link", "../gameinfo.dat", S_IFLNK})},
        {"a player's file", with({"gameinfo.dat"})},
        {"a folder named like a player's file", with({"later.dat/a"})},
        {"a player's folder", with({"saves/one"})},
        {"another package's folder", with({"Toad/a.png"})},
        {"a folder that no package has made yet", with({"Newt/a.png"})},
        {"a folder named like its own and more", with({"Frogs/a.png"})},
        {"cut off", whole.substr(0, whole.size() - 30)},
        {"damaged", flipped},
        {"no zip", "<html>"},
        {"a bomb", claimingSize(whole, 0xFFFF'FFFF)},
    };
    // Installed is version 1, so 2 gets past the version check. It stays 2 for the whole loop: a
    // refused package that was noted as installed would make the next download end in NoNewVersion
    // instead of Unzip.
    version = "2";
    expectWarning("Frog.zip is refused");
    for (const auto& [fault, bytes] : packages) {
        zip = bytes;
        download();
        EXPECT_EQ(error, Error::Unzip) << fault;
        EXPECT_EQ(contents(), before) << fault;
    }
}

TEST_F(Package, TakesBackItsOwnFolderFromAnotherThatWroteIt) {
    writable.write("storage/Frog/a.png", "the other's");
    // This note names another zip as the folder's writer. The install still takes the folder over
    // whole, so a.png goes.
    writable.write("storage/Frog/.package", "Toad.zip");
    download();
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(readFile(storage / "Frog/b.png"), "old");
    EXPECT_FALSE(fs::exists(storage / "Frog/a.png"));
}

TEST_F(Package, ABombIsRefusedByTheSizesItDeclaresBeforeAnythingIsUnpacked) {
    // The two files declare 600 + 600 = 1200 bytes. Neither passes 1199 alone, so it is their sum
    // that is refused, and a limit of 1200 is just enough.
    const std::string bomb = zipOf({{"Frog/a", std::string(600, 'x')}, {"Frog/b", std::string(600, 'x')}});
    expectWarning("declares more than 1199 bytes");
    EXPECT_EQ(installPackage("Frog.zip", bomb, frogPlace(), 1199), InstallResult::BadPackage);
    EXPECT_TRUE(fs::is_empty(storage));
    EXPECT_EQ(installPackage("Frog.zip", bomb, frogPlace(), 1200), InstallResult::Installed);
}

/// The most memory that the process has held since `resetPeak`, in bytes.
std::int64_t peakMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The number starts after the six characters of the label; stoll skips the blanks before
        // it and stops at the unit, which is kB, hence the 1024.
        if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

// What the process holds now, not at its peak, read from the same file; 0 if the line is not
// there.
std::int64_t residentMemory() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

// On Linux, writing 5 here sets the peak back to what is resident now. Without it, an earlier and
// higher peak would count against the install.
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

TEST_F(Package, UnpacksALargeFileInPiecesThatAreSmallBesideIt) {
    constexpr std::int64_t kFileBytes = 64 << 20;
    const std::string zip = zipOf({{"Frog/big.bin", std::string(kFileBytes, '\0')}});
    // The zeros must pack to under 1 MiB, so that the zip itself weighs little in the memory
    // measured.
    ASSERT_LT(zip.size(), 1U << 20);
    resetPeak();
    const std::int64_t before = residentMemory();
    ASSERT_EQ(installPackage("Frog.zip", zip, frogPlace()), InstallResult::Installed);
    // A quarter of 64 MiB is 16 MiB, which an install that held the whole file at once would pass.
    EXPECT_LT(peakMemory() - before, kFileBytes / 4);
    EXPECT_EQ(fs::file_size(storage / "Frog/big.bin"), kFileBytes);
}

TEST_F(Package, WhatAnInstallKilledHalfWayLeftGoesWithTheNextInstall) {
    const std::string zip = zipOf({{"Frog/big.bin", std::string(std::int64_t{64} << 20, '\0')}});
    // Looks inside each folder of storage, whatever its name, for a Frog folder being filled. A
    // finished install lies at storage/Frog/big.bin, one level higher, and is not matched.
    const auto unpacking = [&] {
        for (const auto& entry : fs::directory_iterator(storage))
            if (fs::exists(entry.path() / "Frog/big.bin")) return true;
        return false;
    };
    const pid_t installer = ::fork();
    ASSERT_GE(installer, 0);
    if (installer == 0) {
        installPackage("Frog.zip", zip, frogPlace());
        // Leaves the child at once, without the destructors and exit handlers of the test it was
        // forked from, which could otherwise act on folders that the parent is still using.
        std::_Exit(0);
    }
    while (!unpacking())
        std::this_thread::yield();
    ::kill(installer, SIGKILL);
    ::waitpid(installer, nullptr, 0);
    // Fails if the install got to its end before the kill, in which case nothing half-made would
    // be left to test.
    ASSERT_TRUE(unpacking()) << "killed before it had unpacked";

    ASSERT_EQ(installPackage("Frog.zip", zipOf({{"Frog/a.png", "frog"}}), frogPlace()), InstallResult::Installed);
    // The listing is exact, so the killed install's folder must be gone, not just out of the way.
    EXPECT_EQ(contents(),
              (std::map<fs::path, std::optional<std::string>>{
                  {storage, std::nullopt}, {storage / "Frog", std::nullopt}, {storage / "Frog/a.png", "frog"}}));
}

TEST_F(Package, AFailedDownloadSaysWhyAndCanBeTriedAgain) {
    // Each string in turn is emptied, which its route answers with 404, and put back before the
    // next round.
    for (std::string* missing : {&version, &zip}) {
        const std::string kept = std::exchange(*missing, "");
        download();
        EXPECT_EQ(error, Error::Network);
        *missing = kept;
    }
    // This removes an empty folder only and throws on any other, so the failed downloads above
    // must have left nothing in it.
    fs::remove(storage);
    expectWarning("Frog.zip is not installed");
    download();
    EXPECT_EQ(error, Error::CreateFile);

    fs::create_directory(storage);
    download();
    EXPECT_TRUE(succeeded);
}

TEST_F(Package, ADownloaderThatLeftTheStageReportsNothing) {
    const auto downloader = start();
    finishTransfers();
    // Taken off the stage between the two rounds of transfers, while the test still holds it.
    downloader->removeFromParent();
    finishTransfers();
    EXPECT_FALSE(succeeded || error);
}

}  // namespace
}  // namespace vorpa
