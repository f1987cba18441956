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

    _download = http().send({.url = address, .maxBytes = kMaxBytes}, [this, fit](const HttpResponse& reply) {
        const SpriteFrame frame = SpriteFrame::whole(reply.succeeded ? Texture::fromBytes(reply.body) : nullptr);
        if (!frame) return;
        _arrived = true;
        showFrame(frame, fit == Fit::KeepBox && _box != Size{} ? _box : frame.size());
    });
}

void RemotePicture::showFrame(SpriteFrame frame, Size size) {
    _sprite.setFrame(std::move(frame));
    _sprite.setContentSize(size);
}

}  // namespace vorpa
