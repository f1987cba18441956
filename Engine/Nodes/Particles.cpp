/*
 * Emits particles at a steady rate for a set time and draws each as a picture whose size, colour
 * and opacity follow its age. Starting resets the counters and sets up a timer; each step then
 * moves the living, drops the expired and emits those that are due. The timer ends once the time
 * for emitting is over and no particle is left.
 */
#include "Engine/Nodes/Particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Director.h"
#include "Engine/Graphics/Canvas.h"
#include "Engine/Graphics/PictureCache.h"

namespace vorpa {

namespace {

constexpr std::string_view kTimer = "particles";
constexpr float kSlowestShare = 0.6f;

// A positive angle turns clockwise where y points up: 90 degrees take {1, 0} to {0, -1}.
Vec2 turned(Vec2 offset, float degrees) {
    const float angle = degrees * std::numbers::pi_v<float> / 180;
    return offset * std::cos(angle) + Vec2{offset.y, -offset.x} * std::sin(angle);
}

}  // namespace

void Particles::start(ParticleSettings settings) {
    _settings = std::move(settings);
    // The life is a divisor in both the emission rate and the drawing, so it must not be zero.
    _settings.life = std::max(_settings.life, kStep);
    _frame = pictures().frame(_settings.image);
    _elapsed = 0;
    _emitted = 0;
    everyStep(kTimer, [this] { advanceParticles(); });
}

void Particles::emit() {
    Random& random = director().random();
    const float speed = _settings.speed * random.uniform(kSlowestShare, 1);
    _particles.push_back({toWorld({}), {}, turned({speed, 0}, random.uniform(0, 360))});
    ++_emitted;
}

void Particles::advanceParticles() {
    for (Particle& particle : _particles) {
        particle.age += kStep;
        particle.velocity = turned(particle.velocity, _settings.swirl * kStep) + _settings.gravity * kStep;
        particle.flown += particle.velocity * kStep;
    }
    std::erase_if(_particles, [this](const Particle& particle) { return hasCome(_settings.life, particle.age); });

    _elapsed += kStep;
    // The rate is `count` per life, which keeps about that many alive: 12 with a life of 0.5 make
    // 24 a second, so a duration of 1 emits 24 in all.
    const double due = _settings.count * std::min(_elapsed, _settings.duration) / _settings.life;
    while (_emitted < due)
        emit();
    if (!_particles.empty() || !hasCome(_settings.duration, _elapsed)) return;
    cancelTimer(kTimer);
    // This stays the last step, since leaving the parent may destroy this node.
    if (_settings.removeWhenDone) removeFromParent();
}

void Particles::draw(Canvas& canvas, const DrawState& state) {
    for (const Particle& particle : _particles) {
        const auto progress = static_cast<float>(particle.age / _settings.life);
        const float side = mix(_settings.startSize, _settings.endSize, progress);
        Color color = mix(_settings.startColor, _settings.endColor, progress) * state.tint;
        // The cube makes the fade come late: halfway through its life a particle still has 1 -
        // 0.125 of its opacity.
        color.a = static_cast<std::uint8_t>(color.a * (1 - ease::cubicIn(progress)));
        // The node's present axes turn and scale the flight, but the origin is fixed at birth, so
        // moving the node leaves the particle behind.
        const Transform fromBirthplace{state.toWorld.xAxis, state.toWorld.yAxis, particle.birthplace};
        canvas.drawPicture(_frame, {particle.flown - Vec2{side, side} / 2, {side, side}}, fromBirthplace, color,
                           _settings.additive ? Blend::Additive : Blend::Normal);
    }
}

}  // namespace vorpa
