/*
 * Fails a test for each warning it did not announce and for each announced one that never came.
 * The start hook empties the shared record and installs a sink that collects warnings, the two
 * functions add the texts a test names, and the end hook compares both lists.
 */
#include "Tests/Support/Warnings.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>
#include <vector>

#include "Engine/Base/Log.h"

namespace vorpa {

namespace {

struct Record {
    // A set, so a warning repeated in one test gives one failure.
    std::set<std::string> logged;
    std::vector<std::string> expected;
    std::vector<std::string> allowed;
};

Record record;

bool contains(const std::string& warning, const std::string& part) {
    return warning.find(part) != std::string::npos;
}

}  // namespace

void expectWarning(std::string part) {
    record.expected.push_back(part);
    // An expected warning must also be allowed, or its arrival would fail the test.
    allowWarning(std::move(part));
}

void allowWarning(std::string part) {
    record.allowed.push_back(std::move(part));
}

void WarningJudge::OnTestStart(const testing::TestInfo&) {
    record = {};
    logging::setSink([echo = std::getenv("VORPA_TRACE") != nullptr](logging::Level level, std::string_view message) {
        if (level == logging::Level::Warning) record.logged.emplace(message);
        if (echo) std::cerr << message << '\n';
    });
}

void WarningJudge::OnTestEnd(const testing::TestInfo&) {
    // Detached first, so the record no longer grows while it is judged.
    logging::setSink({});
    for (const std::string& warning : record.logged) {
        if (std::ranges::none_of(record.allowed, [&](const auto& part) { return contains(warning, part); })) {
            ADD_FAILURE() << "Unexpected warning: " << warning;
        }
    }
    for (const std::string& part : record.expected) {
        if (std::ranges::none_of(record.logged, [&](const auto& warning) { return contains(warning, part); })) {
            ADD_FAILURE() << "No warning contains: " << part;
        }
    }
}

}  // namespace vorpa
