#include "Classes/Core/ServerValue.h"

namespace {

/// Reads every value as the game might, whatever its type.
void readAll(const vorpa::ServerValue& value) {
    static_cast<void>(value.toText());
    static_cast<void>(value.toChips());
    static_cast<void>(value.toInt());
    static_cast<void>(value.toDouble());
    static_cast<void>(value.toBool());
    static_cast<void>(value.toInts());
    static_cast<void>(value["balance"]);
    static_cast<void>(value[0]);
    for (const vorpa::ServerValue& item : value.items())
        readAll(item);
    for (const auto& [key, member] : value.members())
        readAll(member);
}

}  // namespace

// No answer, however it is made, makes reading it fail.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readAll(vorpa::ServerValue::parse({reinterpret_cast<const char*>(data), size}));
    return 0;
}
