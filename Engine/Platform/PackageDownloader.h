#pragma once

#include <filesystem>
#include <string>

#include "Engine/Platform/PackageInstaller.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

/// Fetches a package's version text and, when that is not the version it installed last, the zip, which it unpacks
/// into its own folder of the storage. It reports on the main thread, and stops when it leaves the stage. Add it as a
/// child of its delegate.
class PackageDownloader : public Node {
public:
    enum class Error { CreateFile, Network, NoNewVersion, Unzip };

    /// Hears any number of `onProgress`, then one of the other two.
    class Delegate {
    public:
        virtual ~Delegate() = default;
        virtual void onError(Error error) = 0;
        virtual void onProgress(int percent) = 0;
        virtual void onSuccess() = 0;
    };

    PackageDownloader(std::string packageUrl, std::string versionUrl, PackagePlace place, Delegate& delegate);

    /// Makes the next download of the package at `packageUrl` fetch it whatever its version, as after a damaged one.
    static void forgetInstalledVersion(std::string_view packageUrl);

    void setConnectionTimeout(Seconds timeout) { _connectionTimeout = timeout; }
    /// Starts the transfer.
    void update();
    /// The server's version text, once it has arrived.
    const std::string& version() const { return _version; }

private:
    void receivedVersion(std::string_view text);
    void fetchPackage();

    std::string _packageUrl;
    std::string _versionUrl;
    PackagePlace _place;
    Delegate& _delegate;
    Seconds _connectionTimeout = 3;
    std::string _version;
};

}  // namespace vorpa
