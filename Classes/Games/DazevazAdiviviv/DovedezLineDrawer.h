#pragma once

#include "Classes/Games/BaseLineDrawer.h"

namespace vorpa {

/// Pay lines laid round the centre of the reels, one child of the overlay a line in line order. A line is simply
/// shown, whatever timelines its picture has.
class DovedezLineDrawer : public BaseLineDrawer {
public:
    void onNodeLoaded() override;
    void drawLine(int line, bool superFast) override;
    int lineCount() const { return _lineCount; }

private:
    int _lineCount = 0;
};

}  // namespace vorpa
