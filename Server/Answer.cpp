#include "Server/Answer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace vorpa::server {

void spellNumbers(Json& value) {
    if (value.is_structured()) {
        for (Json& member : value) {
            spellNumbers(member);
        }
    } else if (value.is_boolean()) {
        value = value.get<bool>() ? "1" : "0";
    } else if (value.is_number_float()) {
        value = fmt::format("{}", value.get<double>());
    } else if (value.is_number()) {
        value = value.dump();
    }
}

Json refusalAnswer(std::string_view reason, int status) {
    return {{"reason", reason}, {"status", std::to_string(status)}};
}

std::string toText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vorpa::server
