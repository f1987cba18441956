#pragma once

#include "Classes/Core/GameInfo.h"
#include "Engine/Director.h"
#include "Tests/Support/GameTest.h"

namespace vorpa {

/// The real game on an empty scene, with a guest whom the server knows: for trying one screen or popup on its own.
class StageTest : public GameTest {
protected:
    static constexpr const char* kDeviceKey = "stage-device";

    StageTest() {
        GameInfo::setLocalKey(kDeviceKey);
        server.admit(kDeviceKey);
        clearStage();
    }

    /// Changes to a new, empty scene.
    void clearStage() {
        director().replaceScene(create<Scene>());
        pilot.step();
    }
    static Scene& scene() { return *director().runningScene(); }

    /// Makes a node and puts it on the scene. The result keeps it alive after it has left.
    template <class T, class... Args>
    static Ref<T> put(Args&&... args) {
        Ref<T> node = create<T>(std::forward<Args>(args)...);
        scene().addChild(node);
        return node;
    }
};

}  // namespace vorpa
