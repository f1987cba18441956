#pragma once

#include <string_view>

#include "Classes/Core/Text.h"
#include "Classes/Widgets/CountingFigure.h"
#include "Engine/Nodes/Label.h"

namespace vorpa {

/// A label in a bitmap font that shows an amount and counts it.
class BaseBMLabel : public Label, public CountingFigure {
public:
    BaseBMLabel() : CountingFigure(static_cast<Node&>(*this)) {}

    static Ref<BaseBMLabel> createWithOptions(std::string_view text, std::string_view fontFile, bool dollar = true);
    /// Whether `text` holds nothing but digits.
    static bool isNumber(std::string_view text);

    /// Shows a number with its commas and any other text as it is. The "$" appears only once a count runs.
    void setOptions(std::string_view text, std::string_view fontFile, bool dollar = true);

private:
    void showCount(CountMoment moment) override;

    bool _isPlain = false;
};

}  // namespace vorpa
