#pragma once

#include <string>

#include "Engine/Graphics/SpriteFrame.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

class Sprite;

/// Fetches a picture from the web into a sprite, whose own picture stands in until then and whenever there is none.
/// It is an unseen child of that sprite, so the download ends with it.
class RemotePicture : public Node {
public:
    enum class Fit { KeepBox, OwnSize };

    explicit RemotePicture(Sprite& sprite);

    /// Replaces what was asked for earlier, which can then no longer arrive. Only a web address is fetched.
    static void show(Sprite& sprite, const std::string& address, Fit fit = Fit::KeepBox);

private:
    void fetch(const std::string& address, Fit fit);
    void showFrame(SpriteFrame frame, Size size);

    Sprite& _sprite;
    SpriteFrame _standIn;
    Size _box;
    std::string _address;  ///< of the picture that is shown or on its way
    bool _arrived = false;
    Subscription _download;
};

}  // namespace vorpa
