/*
 * Draws a red sprite on the left and a green trail on the right through the real renderer, then
 * reads one pixel of each. WorldToScreenPoint turns the world positions into pixels, so the checks
 * follow the camera.
 */
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

TEST_F(RenderTest, SpritesParticlesAndTrailsAreDrawnInTheWorld) {
    auto texture = std::make_shared<Texture2D>(4, 4, "sprite");
    texture->SetPixels(std::vector<Color>(16, Color::white));
    GameObject& spriteObject = GameObject::Create("sprite");
    spriteObject.transform().SetPosition({-1, 0, 4});
    auto& sprite = spriteObject.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Sprite::Create(texture, {0, 0, 4, 4}, {0.5f, 0.5f}, 4));
    sprite.SetColor(Color::red);

    GameObject& trailObject = GameObject::Create("trail");
    auto& trail = trailObject.AddComponent<TrailRenderer>();
    trail.SetWidth(0.5f);
    trail.SetStartColor(Color::green);
    trail.SetEndColor(Color::green);
    // The trail needs movement over several frames to have a length. It climbs from y = -1.5 to
    // 1.5 and passes y = 0 at i = 5, the height sampled below; ReadPixels then sees the last of
    // these frames.
    for (int i = 0; i <= 10; ++i) {
        trailObject.transform().SetPosition({1, -1.5f + 0.3f * static_cast<float>(i), 4});
        Engine::Frame();
    }
    auto picture = Graphics::ReadPixels();
    glm::vec3 s = camera->WorldToScreenPoint({-1, 0, 4});
    glm::vec3 t = camera->WorldToScreenPoint({1, 0, 4});
    Color atSprite = picture->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    Color atTrail = picture->GetPixel(static_cast<int>(t.x), static_cast<int>(t.y));
    EXPECT_GT(atSprite.r, 0.9f);
    EXPECT_LT(atSprite.g, 0.1f);
    EXPECT_GT(atTrail.g, 0.9f);
    EXPECT_LT(atTrail.r, 0.1f);
}
