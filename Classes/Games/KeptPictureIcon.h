#pragma once

#include "Classes/Games/BaseIcon.h"

namespace vorpa {

/// A symbol whose picture or animation may be missing from its package, or whose number the machine does not know:
/// the cell is left as it was, with that number, which pays nothing on the lines.
class KeptPictureIcon : public BaseIcon {
public:
    using BaseIcon::BaseIcon;

    void changeIcon(rules::Symbol symbol) override;

protected:
    void setLayoutAnimation() override;

private:
    bool hasPicture() const;
};

}  // namespace vorpa
