#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>

#include "Engine/Base/Random.h"
#include "Engine/Scene/Scene.h"

namespace vorpa {

inline constexpr Size kDesignSize{1136, 640};
inline constexpr Vec2 kScreenCenter = kDesignSize.center();

/// One run of the game: the running scene, the clock, the input and the services. There is one at a time, and all
/// the run's state goes with it, so a test can start the game again in the same process.
class Director {
public:
    struct Settings {
        /// Unix time in seconds; the system's clock when empty.
        std::function<double()> wallClock;
        std::uint64_t seed = 0;
    };

    explicit Director(Settings settings = {{}, 0});
    ~Director();

    /// Null before the first scene has entered.
    Scene* runningScene() const;
    /// At the end of the step the running scene exits and `scene` enters. The last call of a step wins.
    void replaceScene(Ref<Scene> scene);

    /// Advances the world by `kStep`: work handed to the main thread, the services, the nodes, the change of scene.
    void step();
    void draw(Canvas& canvas);
    std::int64_t stepCount() const;
    /// How many times the running scene has changed, so that a new one can be told from one at the same address.
    std::int64_t sceneChanges() const;
    /// While paused, a step does nothing and input is ignored.
    void pause();
    void resume();
    bool isPaused() const;
    /// Asks the host to end the program.
    void end();
    bool hasEnded() const;

    /// Input, from the host, between steps. Places are in design points.
    void touchBegan(Vec2 location);
    void touchMoved(Vec2 location);
    void touchEnded(Vec2 location);
    void touchCancelled();
    void pressBackKey();

    /// Runs `work` at the start of a later step. The only member that any thread may call.
    void runOnMainThread(std::function<void()> work);
    /// Calls back early in each step; for services, which are not nodes.
    Subscription eachStep(std::function<void()> callback);
    /// Calls back after a change of scene, when the old scene's nodes are gone; the moment to purge caches.
    Subscription afterSceneChange(std::function<void()> callback);

    /// Unix time in whole seconds.
    std::int64_t now() const;
    double preciseNow() const;
    Random& random();

    /// The run's one `T`, made on first use. Services outlive the scene and end in the reverse order of their making.
    template <class T>
    T& service() {
        if (T* found = findService<T>()) return *found;
        return provide<T>(std::make_shared<T>());
    }
    /// Installs a service that the host makes, such as one behind an interface, before anything asks for it.
    template <class T>
    T& provide(std::shared_ptr<std::type_identity_t<T>> service) {
        return *static_cast<T*>(addService(keyOf<T>(), std::move(service)));
    }
    template <class T>
    T* findService() const {
        return static_cast<T*>(lookUpService(keyOf<T>()));
    }

private:
    struct State;
    /// A service's type is told by the address of a variable of its own, which is found faster than its name. It is
    /// not constant, so that no two of them may share one address.
    using ServiceKey = const void*;

    template <class T>
    static ServiceKey keyOf() {
        static char key = 0;
        return &key;
    }
    void* addService(ServiceKey key, std::shared_ptr<void> service);
    void* lookUpService(ServiceKey key) const;
    void runHandedWork();
    void changeScene();

    std::unique_ptr<State> _state;
};

/// The director of the current run.
Director& director();

}  // namespace vorpa
