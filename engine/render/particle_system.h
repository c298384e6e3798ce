#pragma once
// ParticleSystem: sparks, dust, exhaust and confetti, drawn as camera-facing sprites (a picture
// such as "generated/textures/smoke.png", or a soft disc without one). It
// emits along its object's forward (+Z) axis inside a cone; the simulation runs in scaled time
// on the CPU, headless too, so game code can check whether an effect is playing.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"

namespace ks {

struct Particle {
    Vec3 position;   // world space
    Vec3 velocity;   // metres per second
    float age = 0;   // seconds
    float lifetime = 1;
};

class ParticleSystem : public Component {
public:
    // --- settings read from content
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;          // seconds of one emission cycle
    float emissionRate = 10;     // particles per second while emitting
    int burstCount = 0;          // particles emitted at once at the start of each cycle
    float lifetime = 1;          // seconds each particle lives
    float lifetimeVariation = 0.2f;  // +/- fraction of the lifetime
    float speed = 5;             // metres per second at birth
    float speedVariation = 0.2f;     // +/- fraction of the speed
    float spreadAngle = 25;      // half-angle of the emission cone, degrees
    float emitterRadius = 0;     // particles start anywhere in a sphere of this radius
    float gravity = 0;           // multiples of 9.81 m/s² pulling down
    float drag = 0;              // fraction of the speed lost per second
    float startSize = 0.5f;      // metres across at birth
    float endSize = 0.5f;        // metres across at death
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};  // colour over life blends from start to end
    int maxParticles = 1000;
    AssetRef texture;            // the sprite; none: a soft disc
    bool additive = false;       // adds its light to what lies behind (flames, sparks)

    // --- control
    // Starts (or restarts) emitting from the beginning of a cycle; emits the burst at once.
    void Play();
    // Stops emitting; living particles fade out on their own.
    void Stop();
    // Stops emitting and removes every particle.
    void Clear();
    // Freezes the simulation until Play is called again.
    void Pause();
    // Emits n particles at once.
    void Emit(int count);
    // True from Play until emission has ended and the last particle has died (Stop ends it at once).
    bool isPlaying() const { return playing; }
    // True while new particles are born.
    bool isEmitting() const { return playing && !paused && emitting; }
    // True while paused.
    bool isPaused() const { return paused; }
    // Number of living particles.
    int particleCount() const { return static_cast<int>(live.size()); }
    // The living particles.
    const std::vector<Particle>& particles() const { return live; }
    // Advances the simulation by `seconds` (the frame hook calls it with the scaled frame time).
    void simulate(float seconds);
    // The colour of a particle at a fraction 0..1 of its life.
    Color colorAt(float lifeFraction) const;
    // The size of a particle at a fraction 0..1 of its life.
    float sizeAt(float lifeFraction) const { return startSize + (endSize - startSize) * lifeFraction; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

private:
    void spawn();

    std::vector<Particle> live;
    Random random;
    bool playing = false;
    bool emitting = false;
    bool paused = false;
    float qualityShare = 1;  // the share of particles the quality level lets be born
    float cycleTime = 0;
    float emissionDebt = 0;
};

}  // namespace ks
