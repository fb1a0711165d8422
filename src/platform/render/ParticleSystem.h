#pragma once
#include <cstdint>
#include <vector>

#include "platform/render/EffectRenderer.h"

// Smoke, dust and sparks: particles emitted from the object's position in a cone around its forward,
// living in world space (they stay where they were emitted when the object moves on), drawn as quads that
// face the camera and fade out over their life. Simulated every frame in game time, also headless.
class ParticleSystem : public EffectRenderer {
public:
    // Size of new particles in world units.
    float startSize() const { return startSize_; }
    // Sets the size of new particles (not negative).
    void SetStartSize(float size);
    // Speed of new particles in units per second.
    float startSpeed() const { return startSpeed_; }
    // Sets the speed of new particles.
    void SetStartSpeed(float speed) { startSpeed_ = speed; }
    // Colour of new particles.
    const Color& startColor() const { return startColor_; }
    // Sets the colour of new particles.
    void SetStartColor(const Color& color) { startColor_ = color; }
    // Seconds a particle lives.
    float startLifetime() const { return startLifetime_; }
    // Sets how long particles live (positive).
    void SetStartLifetime(float seconds);
    // Particles emitted per second while emitting.
    float emissionRate() const { return emissionRate_; }
    // Sets the emission rate (not negative).
    void SetEmissionRate(float perSecond);
    // Most particles alive at once.
    int maxParticles() const { return maxParticles_; }
    // Sets the most particles alive at once (at least 0).
    void SetMaxParticles(int count);
    // Half-angle of the emission cone in degrees (0: straight along forward).
    float shapeAngle() const { return shapeAngle_; }
    // Sets the cone's half-angle, limited to 0 .. 90.
    void SetShapeAngle(float degrees);
    // Radius of the disc particles start from.
    float shapeRadius() const { return shapeRadius_; }
    // Sets the start disc's radius (not negative).
    void SetShapeRadius(float radius);
    // Factor on gravity (0: particles fly straight).
    float gravityModifier() const { return gravityModifier_; }
    // Sets the factor on gravity.
    void SetGravityModifier(float factor) { gravityModifier_ = factor; }
    // Size at the end of a particle's life relative to its start size.
    float endSizeFactor() const { return endSizeFactor_; }
    // Sets the size at the end of life relative to the start (not negative).
    void SetEndSizeFactor(float factor);
    // Whether the system starts playing when it becomes live.
    bool playOnAwake() const { return playOnAwake_; }
    // Sets play-on-awake.
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    // The picture of one particle (nullptr: a soft round puff).
    const std::shared_ptr<Texture2D>& particleTexture() const { return texture_; }
    // Sets the picture of one particle.
    void SetParticleTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }

    // Starts emitting (a playing system goes on unchanged).
    void Play();
    // Stops emitting; live particles live out their life and fade.
    void Stop();
    // Stops emitting and removes every particle at once.
    void Clear();
    // Emits count particles at once.
    void Emit(int count);
    // Whether the system is emitting.
    bool isPlaying() const { return playing_; }
    // Whether the system is emitting or still has particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    // Number of particles alive.
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Engine use: moves, ages and emits particles by seconds of game time.
    void Simulate(float seconds);
    Bounds bounds() const override { return bounds_; }
    void BuildGeometry(EffectGeometry& out, const EffectView& view) const override;
    const Texture2D* texture() const override;
    const std::shared_ptr<Material>& defaultMaterial() const override;

    // The soft round puff drawn when no particle texture is set.
    static const std::shared_ptr<Texture2D>& defaultParticleTexture();

protected:
    void OnLiveChanged(bool live) override;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };
    void EmitOne();
    float NextFloat();

    float startSize_ = 1;
    float startSpeed_ = 5;
    Color startColor_ = Color::white;
    float startLifetime_ = 5;
    float emissionRate_ = 10;
    int maxParticles_ = 1000;
    float shapeAngle_ = 25;
    float shapeRadius_ = 0.1f;
    float gravityModifier_ = 0;
    float endSizeFactor_ = 1;
    bool playOnAwake_ = true;
    std::shared_ptr<Texture2D> texture_;

    bool playing_ = false;
    float emitDebt_ = 0;
    uint64_t rng_ = 0;
    std::vector<Particle> particles_;
    Bounds bounds_;
};
