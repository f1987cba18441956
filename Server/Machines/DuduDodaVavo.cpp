#include "Rules/Machines/DuduDodaVavo.h"

#include "Server/Machines/Machine.h"

namespace vorpa::server {
namespace {

/// Pays the chain that its stops start, which the client works out from the same strips and shows step by step. A
/// chain of five steps or more is the feature. It has no free spins.
class CascadeMachine : public Machine {
public:
    using Machine::Machine;

    Reach reach() const override { return Reach::Chain; }

protected:
    void judge(const Spin&, Outcome& outcome) const override {
        const rules::Cascade chain = rules::cascade(rules(), outcome.stops);
        outcome.pay = chain.total;
        outcome.lines.fiveOfAKind = chain.fiveOfAKind;
        outcome.hasFeature = std::ssize(chain.steps) >= rules::kCelebratedChain;
    }
};

constexpr Odds kPaidOdds{.loss = 450, .smallWin = 300, .goodWin = 220, .bigWin = 5, .feature = 25};

}  // namespace

const Machine& duduDodaVavoMachine() {
    static const CascadeMachine machine(rules::kDuduDodaVavo, kPaidOdds, {.loss = 1});
    return machine;
}

}  // namespace vorpa::server
