#pragma once

#include <functional>
#include <limits>

#include "Engine/Nodes/ColorLayer.h"
#include "Engine/Platform/PurchasePlugin.h"

namespace vorpa {

/// The practice store's question, with the buttons "practiceBuy" and "practiceCancel". It looks unlike the game on
/// purpose, as a device's own store would. It decides exactly once: leaving the stage unanswered is a no.
class PracticeStoreDialog : public ColorLayer {
public:
    static constexpr int kZOrder = std::numeric_limits<int>::max();

    PracticeStoreDialog(const Product& product, std::function<void(bool buys)> decided);

    void close(bool buys);

    void onEnter() override;
    void onExit() override;

private:
    std::function<void(bool buys)> _decided;
    bool _buys = false;
};

}  // namespace vorpa
