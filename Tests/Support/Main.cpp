/*
 * Runs the test program with a WarningJudge added to its event listeners.
 */
#include <gmock/gmock.h>

#include "Tests/Support/Warnings.h"

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new vorpa::WarningJudge);
    return RUN_ALL_TESTS();
}
