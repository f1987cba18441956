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

}  // namespace

PackageDownloader::PackageDownloader(std::string packageUrl, std::string versionUrl, std::filesystem::path storagePath,
                                     Delegate& delegate)
    : _packageUrl(std::move(packageUrl)),
      _versionUrl(std::move(versionUrl)),
      _storagePath(std::move(storagePath)),
      _delegate(delegate) {}

void PackageDownloader::update() {
    const HttpRequest request{.url = _versionUrl, .connectTimeout = _connectionTimeout, .maxBytes = kMaxVersionBytes};
    keep(http().send(request, [this](const HttpResponse& response) {
        if (!response.succeeded || response.body.empty()) return _delegate.onError(Error::Network);
        receivedVersion(response.body);
    }));
}

void PackageDownloader::receivedVersion(std::string_view text) {
    _version = text;
    if (_version == keyValueStore().getString(versionKey())) return _delegate.onError(Error::NoNewVersion);
    fetchPackage();
}

void PackageDownloader::fetchPackage() {
    const auto result = std::make_shared<InstallResult>();
    const HttpRequest request{
        .url = _packageUrl,
        .connectTimeout = _connectionTimeout,
        .timeout = kPackageTimeout,
        .maxBytes = kMaxPackageBytes,
        .onProgress = [this](int percent) { _delegate.onProgress(percent); },
        .digest = [result, name = packageName(), storage = _storagePath](
                      const HttpResponse& response) { *result = installPackage(name, response.body, storage); },
    };
    keep(http().send(request, [this, result](const HttpResponse& response) {
        if (!response.succeeded) return _delegate.onError(Error::Network);
        if (*result == InstallResult::BadPackage) return _delegate.onError(Error::Unzip);
        if (*result == InstallResult::CannotWrite) return _delegate.onError(Error::CreateFile);
        forgetGraphics("");  // a package may bring any folder
        // The version is noted last: a run that dies in between downloads again, instead of hearing "no new version"
        // for a package that the delegate never knew it had.
        const Ref<PackageDownloader> alive = this;
        _delegate.onSuccess();
        keyValueStore().setString(versionKey(), _version);
    }));
}

std::string PackageDownloader::packageName() const {
    return _packageUrl.substr(_packageUrl.rfind('/') + 1);
}

std::string PackageDownloader::versionKey() const {
    return "installed_version_of_" + packageName();
}

}  // namespace vorpa
