/*
 * Asks for a short version text, compares it with the one noted in the key-value store, and only
 * when they differ fetches the zip and installs it. Control runs from `update` through
 * `receivedVersion` to `fetchPackage`, each step started by the answer before it, and ends in
 * `onError` or `onSuccess` of the delegate. `_version` carries the text from the first answer to
 * the note made after the install.
 */
#include "Engine/Platform/PackageDownloader.h"

#include "Engine/Graphics/PictureCache.h"
#include "Engine/Platform/Http.h"
#include "Engine/Platform/KeyValueStore.h"
#include "Engine/Platform/PackageInstaller.h"

namespace vorpa {

namespace {

constexpr std::size_t kMaxVersionBytes = 256;
constexpr std::size_t kMaxPackageBytes = 128 << 20;
constexpr Seconds kPackageTimeout = 20 * 60;

std::string_view packageName(std::string_view packageUrl) {
    // Without a slash `rfind` gives `npos`, and adding 1 wraps to 0, so the whole text is the
    // name.
    return packageUrl.substr(packageUrl.rfind('/') + 1);
}

std::string versionKey(std::string_view packageUrl) {
    return "installed_version_of_" + std::string(packageName(packageUrl));
}

}  // namespace

PackageDownloader::PackageDownloader(std::string packageUrl, std::string versionUrl, PackagePlace place,
                                     Delegate& delegate)
    : _packageUrl(std::move(packageUrl)),
      _versionUrl(std::move(versionUrl)),
      _place(std::move(place)),
      _delegate(delegate) {}

void PackageDownloader::forgetInstalledVersion(std::string_view packageUrl) {
    keyValueStore().erase(versionKey(packageUrl));
}

void PackageDownloader::update() {
    const HttpRequest request{.url = _versionUrl, .connectTimeout = _connectionTimeout, .maxBytes = kMaxVersionBytes};
    keep(http().send(request, [this](const HttpResponse& response) {
        if (!response.succeeded || response.body.empty()) return _delegate.onError(Error::Network);
        receivedVersion(response.body);
    }));
}

void PackageDownloader::receivedVersion(std::string_view text) {
    _version = text;
    // With nothing noted the store gives the empty fallback, which never equals the text, since
    // `update` lets no empty one through.
    if (_version == keyValueStore().getString(versionKey(_packageUrl))) return _delegate.onError(Error::NoNewVersion);
    fetchPackage();
}

void PackageDownloader::fetchPackage() {
    // Shared by both callbacks below: `digest` writes the outcome and the completion reads it.
    const auto result = std::make_shared<InstallResult>();
    const HttpRequest request{
        .url = _packageUrl,
        .connectTimeout = _connectionTimeout,
        .timeout = kPackageTimeout,
        .maxBytes = kMaxPackageBytes,
        .onProgress = [this](int percent) { _delegate.onProgress(percent); },
        .digest = [result, name = std::string(packageName(_packageUrl)), place = _place](
                      const HttpResponse& response) { *result = installPackage(name, response.body, place); },
    };
    keep(http().send(request, [this, result](const HttpResponse& response) {
        // Comes before any look at `*result`, which starts out as `Installed` and would pass for a
        // success if `digest` had not run.
        if (!response.succeeded) return _delegate.onError(Error::Network);
        if (*result == InstallResult::BadPackage) return _delegate.onError(Error::Unzip);
        if (*result == InstallResult::CannotWrite) return _delegate.onError(Error::CreateFile);
        forgetGraphics("");  // the cache may hold pictures of the folder's old version
        // The version is noted last: a run that dies in between downloads again, instead of hearing "no new version"
        // for a package that the delegate never knew it had.
        const Ref<PackageDownloader> alive = this;
        _delegate.onSuccess();
        keyValueStore().setString(versionKey(_packageUrl), _version);
    }));
}

}  // namespace vorpa
