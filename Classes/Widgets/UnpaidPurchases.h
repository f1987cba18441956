#pragma once

#include <string>
#include <vector>

#include "Classes/Core/NetworkLayer.h"

namespace vorpa {

/// Sales that the store delivers again at the start of a run, because the run that made them ended before the server
/// had credited them. The lobby hands them to the server, one at a time, and the store forgets each that the server
/// credits or refuses for good. Its receipt check pays each sale once.
class UnpaidPurchases : public NetworkLayer {
public:
    struct Sale {
        std::string purchaseKind;
        std::string itemCode;
        std::string transactionId;
        std::string receipt;
        std::string receiptCipheredPayload;
    };

    static void add(Sale sale);
    /// The store could not read a sale that it kept: the lobby tells the player, who may be owed it.
    static void tellUnreadable();
    /// Posts what is owed from a hidden layer on `scene`, and tells what could not be read; it does nothing when
    /// nothing is owed or to be told.
    static void postFrom(Node& scene);

    void onEnter() override;
    void requestSuccess() override;
    void requestFailed() override;

private:
    void postNext();
    void finishFirst();
};

}  // namespace vorpa
