#include "Classes/Widgets/UnpaidPurchases.h"

#include "Classes/Core/Events.h"
#include "Classes/Core/GameInfo.h"
#include "Classes/Widgets/MessageBox.h"
#include "Classes/Widgets/SellingPopup.h"
#include "Engine/Director.h"
#include "Engine/Platform/PurchasePlugin.h"

namespace vorpa {
namespace {

constexpr const char* kUnreadable = "A purchase could not be read.\nIf its chips have not come,\nplease ask Support.";

/// The sales of this run's start that have not been answered, oldest first.
struct Owed {
    std::vector<UnpaidPurchases::Sale> sales;
    bool isUnreadableUntold = false;
};

Owed& owing() {
    return director().service<Owed>();
}

std::vector<UnpaidPurchases::Sale>& owed() {
    return owing().sales;
}

/// The store may be slower than the login.
void postFromLobby() {
    if (Node* lobby = GameInfo::getInstance().lobbyScene) UnpaidPurchases::postFrom(*lobby);
}

}  // namespace

void UnpaidPurchases::add(Sale sale) {
    owed().push_back(std::move(sale));
    postFromLobby();
}

void UnpaidPurchases::tellUnreadable() {
    owing().isUnreadableUntold = true;
    postFromLobby();
}

void UnpaidPurchases::postFrom(Node& scene) {
    if (std::exchange(owing().isUnreadableUntold, false)) showMessage(kUnreadable);
    if (!owed().empty() && !scene.childOfType<UnpaidPurchases>()) scene.addChild(create<UnpaidPurchases>());
}

void UnpaidPurchases::onEnter() {
    NetworkLayer::onEnter();
    postNext();
}

void UnpaidPurchases::postNext() {
    if (owed().empty()) return removeFromParent();
    const Sale& sale = owed().front();
    post("purchase", purchaseRequest(sale.purchaseKind, sale.itemCode, sale.receipt, sale.receiptCipheredPayload));
}

void UnpaidPurchases::requestSuccess() {
    // An answer that neither credits nor refuses leaves the sale for another try.
    if (response()["result"].toText() != "success") return removeFromParent();
    GameInfo::setGameInfo(answer());
    dispatch(events::kRefreshTopMenuInfo);
    finishFirst();
}

void UnpaidPurchases::requestFailed() {
    // Unless it can never be paid, the sale waits for the next visit to the lobby, or the next start.
    if (!refusesForGood(*this)) return removeFromParent();
    finishFirst();
}

void UnpaidPurchases::finishFirst() {
    purchasePlugin().finishPurchase(owed().front().transactionId);
    owed().erase(owed().begin());
    postNext();
}

}  // namespace vorpa
