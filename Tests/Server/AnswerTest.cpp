/*
 * Checks that spelledText, which takes an answer as it is, gives the same text as spelling the
 * numbers first and writing the result.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Server/Answer.h"

namespace vorpa::server {
namespace {

TEST(AnswerText, IsWhatTheSpelledAnswerWouldBeWrittenAs) {
    // The samples include the largest unsigned 64-bit number, a control character, and bytes that
    // are not valid UTF-8 in both a value and a key.
    const Json answers[]{
        Json::object(),
        Json::array(),
        nullptr,
        "plain",
        7,
        {{"response",
          {{"win", 125},
           {"most", 18'446'744'073'709'551'615ULL},
           {"lost", -3},
           {"rate", 0.25},
           {"huge", -1.5e300},
           {"on", true},
           {"off", false},
           {"none", nullptr},
           {"spelled", "12"}}},
         {"list", {1, "two", {{"three", 3}}, Json::array(), Json::object()}},
         {"text", "a \"quote\", a back\\slash, a\ttab, \x01, caf\xc3\xa9, broken \xff"},
         {"k\xffy\n", "x"}},
    };
    for (const Json& answer : answers) {
        // spellNumbers changes its argument in place, so it works on a copy.
        Json spelled = answer;
        spellNumbers(spelled);
        EXPECT_EQ(spelledText(answer), toText(spelled)) << toText(answer);
    }
}

}  // namespace
}  // namespace vorpa::server
