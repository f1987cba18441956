#pragma once

#include <string_view>

#include "Engine/Scene/Node.h"

namespace vorpa {

class Label;

/// The rows beside the bonus wheels: what each wheel gave, and the total. The machine writes them as the wheels stop;
/// a row whose wheel does not turn keeps the picture that stands in it.
class VadozOraveBonusResult : public Node {
public:
    void onEnter() override;
    bool onAssignMemberVariable(Node* target, std::string_view name, Node* node) override;

    /// Empties the rows and puts back the pictures of rows 2 and 3.
    void prepare();
    void show1stText(std::string_view text);
    void show2ndText(std::string_view text);
    void show3rdText(std::string_view text);
    void showTotalText(std::string_view text);

private:
    Ref<Label> _firstLabel;
    Ref<Label> _secondLabel;
    Ref<Label> _thirdLabel;
    Ref<Label> _totalLabel;
    Ref<Node> _2ndTextSprite;
    Ref<Node> _3rdTextSprite;
};

}  // namespace vorpa
