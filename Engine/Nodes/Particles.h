#pragma once

#include "Engine/Graphics/SpriteFrame.h"
#include "Engine/Scene/Node.h"

namespace vorpa {

/// How a burst of particles looks: they fly out in every direction, swirl and fade.
struct ParticleSettings {
    std::string image;
    int count = 12;          ///< how many live at once
    Seconds duration = 0.5;  ///< how long new ones appear
    Seconds life = 0.5;
    float speed = 200;  ///< points a second
    float swirl = 180;  ///< degrees a second by which their course bends
    Vec2 gravity;
    float startSize = 36;
    float endSize = 12;
    Color startColor;
    Color endColor;
    bool additive = true;
    bool removeWhenDone = true;
};

/// A burst of particles from the node's origin. They stay behind when the node moves, and so make a trail.
class Particles : public Node {
public:
    Particles() = default;
    explicit Particles(ParticleSettings settings) { start(std::move(settings)); }

    void start(ParticleSettings settings);
    int liveCount() const { return static_cast<int>(_particles.size()); }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;

private:
    struct Particle {
        Vec2 birthplace;  ///< in the scene
        Vec2 flown;
        Vec2 velocity;
        Seconds age = 0;
    };

    void emit();
    void advanceParticles();

    ParticleSettings _settings;
    SpriteFrame _frame;
    std::vector<Particle> _particles;
    Seconds _elapsed = 0;
    int _emitted = 0;
};

}  // namespace vorpa
