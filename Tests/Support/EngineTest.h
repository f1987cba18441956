#pragma once

#include <cmath>

#include <gmock/gmock.h>

#include "Engine/Director.h"
#include "Engine/Platform/Files.h"
#include "Engine/Platform/TempFolder.h"
#include "Tests/Support/Warnings.h"

namespace vorpa {

/// The engine without the game: a director, and files in two empty folders.
class EngineTest : public testing::Test {
protected:
    EngineTest() { director().provide<Files>(std::make_shared<Files>(packaged.path(), writable.path())); }

    /// Lets the test find the baked resources as well, with or without "res/" before their names.
    static void useBakedResources() {
        files().addSearchPath(installedShareFolder());
        files().addSearchPath(installedShareFolder() / "res");
    }

    /// The running scene; the first call starts an empty one.
    static Scene& scene() {
        if (!director().runningScene()) {
            director().replaceScene(create<Scene>());
            step();
        }
        return *director().runningScene();
    }

    static void step(int count = 1) {
        for (int i = 0; i < count; ++i)
            director().step();
    }
    static void wait(Seconds duration) { step(std::lround(duration * kStepsPerSecond)); }

    TempFolder packaged;
    TempFolder writable;

private:
    Director _director;
};

}  // namespace vorpa
