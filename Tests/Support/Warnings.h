#pragma once

#include <string>

#include <gtest/gtest.h>

namespace vorpa {

/// The running test must log a warning that contains `part`, before or after this call. Any other warning fails it.
void expectWarning(std::string part);
/// The running test may log warnings that contain `part`.
void allowWarning(std::string part);

/// Judges the warnings of each test when it ends.
class WarningJudge : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override;
    void OnTestEnd(const testing::TestInfo&) override;
};

}  // namespace vorpa
