/*
 * Runs a particle effect on the CPU. Simulate moves and ages the particles, removes the expired
 * ones, emits new ones and then refits the world bounds; BuildGeometry turns the current particles
 * into quads without changing them. Start settings are copied into a particle when it is emitted,
 * so changing them later affects new particles only, while gravity and the end size factor act on
 * living ones too.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderRegistry.h"

void ParticleSystem::SetStartSize(float size) {
    startSize_ = std::max(size, 0.0f);
}

void ParticleSystem::SetStartLifetime(float seconds) {
    // Written as a negated comparison so that NaN is rejected as well. BuildGeometry divides by
    // the lifetime and relies on it being above zero.
    if (!(seconds > 0))
        throw std::invalid_argument("ParticleSystem \"" + name() + "\": lifetime " + std::to_string(seconds) +
                                    " must be positive");
    startLifetime_ = seconds;
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    emissionRate_ = std::max(perSecond, 0.0f);
}
void ParticleSystem::SetMaxParticles(int count) {
    // Lowering the limit removes no living particles; it only blocks new ones until enough have
    // expired.
    maxParticles_ = std::max(count, 0);
}
void ParticleSystem::SetShapeAngle(float degrees) {
    shapeAngle_ = std::clamp(degrees, 0.0f, 90.0f);
}
void ParticleSystem::SetShapeRadius(float radius) {
    shapeRadius_ = std::max(radius, 0.0f);
}
void ParticleSystem::SetEndSizeFactor(float factor) {
    endSizeFactor_ = std::max(factor, 0.0f);
}

void ParticleSystem::Play() {
    playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
    // Drops the fraction of a particle still owed, so a later Play starts counting from zero.
    emitDebt_ = 0;
}

void ParticleSystem::Clear() {
    Stop();
    particles_.clear();
}

// Works while the system is stopped too. A count of zero or less does nothing, and particles
// beyond the limit are dropped.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

// The particles' own random numbers (a PCG step seeded by the object), so that effects never shift the game's
// shared random sequence.
float ParticleSystem::NextFloat() {
    uint64_t old = rng_;
    rng_ = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rot is 0; shifting a 32-bit value by 32 would be
    // undefined.
    uint32_t bits = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and stays
    // below 1.
    return static_cast<float>(bits >> 8) / 16777216.0f;
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= maxParticles_) return;
    const Transform& t = transform();
    // A direction inside the cone and a start point on the disc, both around the object's forward.
    float spread = std::tan(shapeAngle_ * Mathf::Deg2Rad);
    float angle = NextFloat() * 2.0f * Mathf::PI;
    // The square root spreads points evenly over the disc's area. A random value of 0.25 gives
    // radius 0.5, and the inner half of the radius holds just a quarter of the area.
    float r = std::sqrt(NextFloat());
    glm::vec2 disc(std::cos(angle) * r, std::sin(angle) * r);
    // The same disc point sets both direction and start, so particles starting at the rim lean
    // outwards the most. At 25 degrees the spread is about 0.47, which tilts a rim particle by the
    // full 25 degrees.
    glm::vec3 localDir = glm::normalize(glm::vec3(disc.x * spread, disc.y * spread, 1.0f));
    glm::vec3 localStart(disc.x * shapeRadius_, disc.y * shapeRadius_, 0.0f);
    Particle p;
    // Position and velocity are stored in world space, so later movement of the object does not
    // drag the particle along.
    p.position = t.TransformPoint(localStart);
    p.velocity = t.TransformDirection(localDir) * startSpeed_;
    p.color = startColor_;
    p.size = startSize_;
    p.age = 0;
    p.lifetime = startLifetime_;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
    glm::vec3 gravity(0.0f, -9.81f * gravityModifier_, 0.0f);
    for (Particle& p : particles_) {
        p.age += seconds;
        // Velocity is updated before position, so this step's gravity already affects this step's
        // movement.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Removing expired particles before emitting frees their places under the limit, and new
    // particles start at age 0 without being moved in this step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (playing_) {
        // Carries the fractional part between steps so that the rate holds at any frame length. At
        // 10 per second and steps of 0.25 s, the first step owes 2.5, emits 2 and keeps 0.5; the
        // next owes 3 and emits 3.
        emitDebt_ += emissionRate_ * seconds;
        int count = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(count);
        Emit(count);
    }
    if (particles_.empty()) {
        bounds_ = {transform().position(), glm::vec3(0.0f)};
        return;
    }
    glm::vec3 lo = particles_.front().position, hi = lo;
    float biggest = 0;
    for (const Particle& p : particles_) {
        lo = glm::min(lo, p.position);
        hi = glm::max(hi, p.position);
        // Size runs linearly from the start size to the end size, so the larger of the two ends is
        // the most a particle can reach. Padding by that full size also covers the quad's corners,
        // which lie about 0.71 sizes from its centre.
        biggest = std::max(biggest, p.size * std::max(1.0f, endSizeFactor_));
    }
    bounds_ = Bounds::FromMinMax(lo - glm::vec3(biggest), hi + glm::vec3(biggest));
}

void ParticleSystem::BuildGeometry(EffectGeometry& out, const EffectView& view) const {
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        // For size 2 and end factor 0.5, halfway through life the factor is 0.75 and the
        // half-width is 0.75.
        float half = 0.5f * p.size * Mathf::Lerp(1.0f, endSizeFactor_, life);
        Color c = p.color;
        c.a *= 1.0f - life; // particles fade out over their life
        glm::vec3 r = view.right * half, u = view.up * half;
        glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                p.position - r + u};
        out.AddQuad(corners, c, {0, 0, 1, 1});
    }
}

const Texture2D* ParticleSystem::texture() const {
    return texture_ ? texture_.get() : defaultParticleTexture().get();
}

const std::shared_ptr<Material>& ParticleSystem::defaultMaterial() const {
    return effectMaterial();
}

const std::shared_ptr<Texture2D>& ParticleSystem::defaultParticleTexture() {
    static const std::shared_ptr<Texture2D> puff = [] {
        constexpr int n = 32;
        auto t = std::make_shared<Texture2D>(n, n, "particle");
        std::vector<Color> pixels;
        pixels.reserve(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples at pixel centres, which makes the puff symmetric: x runs from -0.96875
                // to 0.96875.
                float dx = (static_cast<float>(x) + 0.5f) / n * 2 - 1,
                      dy = (static_cast<float>(y) + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                // The smoothstep curve flattens at the centre and the rim, so no hard edge shows.
                // Pixels further than 1 from the centre, as in the corners, are fully transparent.
                pixels.push_back({1, 1, 1, a * a * (3 - 2 * a)});
            }
        t->SetPixels(pixels);
        return t;
    }();
    return puff;
}

void ParticleSystem::OnLiveChanged(bool live) {
    Renderer::OnLiveChanged(live);
    RenderRegistry::Set(RenderRegistry::particleSystems(), this, live);
    if (live) {
        // Going live restarts the random sequence from a seed based on the instance id, so systems
        // with different ids do not move in step.
        rng_ = instanceId() * 0x9E3779B97F4A7C15ULL + 1;
        // Gives the bounds a valid place before the first Simulate.
        bounds_ = {transform().position(), glm::vec3(0.0f)};
        if (playOnAwake_) Play();
    } else {
        // Leaves no old particles behind to reappear if the system becomes live again.
        Clear();
    }
}
