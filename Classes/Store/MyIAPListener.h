#pragma once

#include "Engine/Platform/PurchasePlugin.h"

namespace vorpa {

/// Turns the store's results into events for the popup that is selling. There is one for the whole run.
class MyIAPListener : public PurchaseListener {
public:
    void listenToStore() { _listening = purchasePlugin().setListener(*this); }

    void onSuccess(const Product& product) override;
    void onFailure(const Product& product, const std::string& message) override;
    void onCanceled(const Product& product) override;
    /// A sale of an earlier run that the server has not credited: the lobby hands it over.
    void onRestored(const Product& product) override;
    /// Ends the delivery of the earlier sales; when the store could not read one, the lobby says so.
    void onRestoreComplete(bool ok, const std::string& message) override;

private:
    Subscription _listening;
};

}  // namespace vorpa
