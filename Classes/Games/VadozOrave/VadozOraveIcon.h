#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A symbol of the three-wheel machines. A picture or an animation that its package lacks leaves the cell as it was,
/// with the symbol's number, which pays nothing on the lines if the machine has no such symbol.
class VadozOraveIcon : public BaseIcon {
public:
    using BaseIcon::BaseIcon;

    void changeIcon(rules::Symbol symbol) override;

protected:
    void setLayoutAnimation() override;

private:
    bool hasPicture() const;
};

}  // namespace vorpa
