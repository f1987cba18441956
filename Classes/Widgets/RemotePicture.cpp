#include "Classes/Widgets/RemotePicture.h"

#include "Engine/Graphics/Texture.h"
#include "Engine/Nodes/Sprite.h"
#include "Engine/Platform/Address.h"
#include "Engine/Platform/Http.h"

namespace vorpa {
namespace {

constexpr std::size_t kMaxBytes = 2 << 20;

}  // namespace

RemotePicture::RemotePicture(Sprite& sprite) : _sprite(sprite), _standIn(sprite.frame()), _box(sprite.contentSize()) {}

void RemotePicture::show(Sprite& sprite, const std::string& address, Fit fit) {
    auto* picture = sprite.childOfType<RemotePicture>();
    if (!picture) picture = sprite.addChild(create<RemotePicture>(sprite));
    picture->fetch(address, fit);
}

void RemotePicture::fetch(const std::string& address, Fit fit) {
    if (address == _address && (_arrived || _download.isActive())) return;
    if (std::exchange(_arrived, false)) showFrame(_standIn, _box);
    _address = address;
    _download.cancel();
    if (!isWebAddress(address)) return;

    // Decoded on the worker thread, so that a picture arriving does not hold up the step that shows it.
    using Picture = std::shared_ptr<Texture>;
    // Named in the log without its query, which may carry a player's key.
    const auto decode = [name = address.substr(0, address.find('?'))](const HttpResponse& reply) {
        return Texture::fromBytes(reply.body, name);
    };
    const auto arrive = [this, fit](const HttpResponse&, Picture picture) {
        const SpriteFrame frame = SpriteFrame::whole(std::move(picture));
        if (!frame) return;
        _arrived = true;
        showFrame(frame, fit == Fit::KeepBox && _box != Size{} ? _box : frame.size());
    };
    _download = http().send<Picture>({.url = address, .maxBytes = kMaxBytes}, decode, arrive);
}

void RemotePicture::showFrame(SpriteFrame frame, Size size) {
    _sprite.setFrame(std::move(frame));
    _sprite.setContentSize(size);
}

}  // namespace vorpa
