#pragma once

#include "Engine/Scene/Layer.h"

namespace vorpa {

/// The root of the busy indicator's layout. Screens use `Indicator`.
class LoadIndicatorBlock : public Layer {
public:
    void leaveWith(Node& owner);
    void showDownloadCaption();

    void onEnter() override;
};

}  // namespace vorpa
