#pragma once

#include "Classes/Games/BaseLineDrawer.h"

namespace vorpa {

/// Pay lines laid round the centre of the reels, one child of the overlay a line in line order. A line that has the
/// timelines of a drawn line plays them; one that has none is simply shown.
class DovedezLineDrawer : public BaseLineDrawer {
public:
    void onNodeLoaded() override;
    void drawLine(int line, bool superFast) override;
    int lineCount() const { return _lineCount; }

private:
    int _lineCount = 0;
};

}  // namespace vorpa
