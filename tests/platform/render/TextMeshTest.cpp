#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/TextMesh.h"
#include "platform/text/WorldTextShaper.h"

namespace {
// Two quads side by side, the left one with the renderer's own texture and the right one with another set
// part way through building, as 3D text does when its letters lie on two glyph pages.
class TwoTextureQuads : public EffectRenderer {
public:
    std::shared_ptr<Texture2D> first, second;
    Bounds bounds() const override { return {transform().position(), glm::vec3(1.2f, 0.6f, 0.1f)}; }
    void BuildGeometry(EffectGeometry& out, const EffectView&) const override {
        glm::vec3 o = transform().position();
        glm::vec3 left[4] = {o + glm::vec3(-1.1f, -0.5f, 0), o + glm::vec3(-0.1f, -0.5f, 0),
                             o + glm::vec3(-0.1f, 0.5f, 0), o + glm::vec3(-1.1f, 0.5f, 0)};
        glm::vec3 right[4] = {o + glm::vec3(0.1f, -0.5f, 0), o + glm::vec3(1.1f, -0.5f, 0),
                              o + glm::vec3(1.1f, 0.5f, 0), o + glm::vec3(0.1f, 0.5f, 0)};
        out.AddQuad(left, Color::white, {0, 0, 1, 1});
        out.SetTexture(second.get());
        out.AddQuad(right, Color::white, {0, 0, 1, 1});
    }
    const Texture2D* texture() const override { return first.get(); }
};

std::shared_ptr<Texture2D> Filled(Color color) {
    auto texture = std::make_shared<Texture2D>(2, 2, color.ToHex());
    texture->SetPixels(std::vector<Color>(4, color));
    return texture;
}

TextMesh& AddText(const std::string& text, glm::vec3 position, TextAnchor anchor) {
    GameObject& object = GameObject::Create("text");
    object.transform().SetPosition(position);
    TextMesh& mesh = object.AddComponent<TextMesh>();
    mesh.SetText(text);
    mesh.SetAnchor(anchor);
    mesh.SetFontSize(10);
    mesh.SetCharacterSize(1);
    return mesh;
}

int CountRed(const Texture2D& picture) {
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            Color c = picture.GetPixel(x, y);
            red += c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
        }
    return red;
}
} // namespace

// The game's font system shapes 3D text from the start (the interface installs it), and its letters draw in
// the world in the text's colour.
TEST_F(RenderTest, WorldTextIsDrawnWithTheGameFonts) {
    ASSERT_NE(TextMesh::shaper(), nullptr);
    TextMesh& text = AddText("88", {0, 0, 4}, TextAnchor::MiddleCenter);
    text.SetColor(Color::red);
    auto picture = Frame();
    int red = CountRed(*picture);
    EXPECT_GT(red, 60);
    // In the middle of the picture, where its anchor puts it.
    glm::vec3 centre = camera->WorldToScreenPoint(text.bounds().center);
    EXPECT_NEAR(centre.x, kSize / 2, 2);
    EXPECT_NEAR(centre.y, kSize / 2, 4);

    text.SetText("");
    EXPECT_EQ(CountRed(*Frame()), 0);
}

// The anchor decides which point of the block sits at the object's position, the alignment how lines line up.
TEST_F(RenderTest, WorldTextHangsFromItsAnchorAndLinesLineUpByAlignment) {
    struct Case {
        TextAnchor anchor;
        int side;  // -1: the block lies left of the position, 1: right of it, 0: around it
        int above; // -1: below the position, 1: above it, 0: around it
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 1, -1},   {TextAnchor::UpperRight, -1, -1},
                          {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::LowerLeft, 1, 1},
                          {TextAnchor::LowerRight, -1, 1},  {TextAnchor::MiddleLeft, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextMesh& text = AddText("Drift x3\n+1 250", {0, 0, 0}, c.anchor);
        Bounds b = text.bounds();
        const float slack = 0.15f; // letters' side bearings and the descender below the last baseline
        // Where the block's edge, or its middle, lies relative to the position along x.
        float x = c.side > 0 ? b.min().x : c.side < 0 ? b.max().x : b.center.x;
        EXPECT_NEAR(x, 0, slack);
        if (c.above < 0) {
            EXPECT_LT(b.max().y, 0.01f);
        } else if (c.above > 0) {
            EXPECT_GT(b.min().y, -0.01f);
        } else {
            EXPECT_LT(b.min().y, 0);
            EXPECT_GT(b.max().y, 0);
        }
        text.gameObject().SetActive(false);
    }

    // "8" over "888": the lone 8 lines up with the first, middle or last 8 of the line below.
    WorldTextShaper shaper;
    const TextAlignment alignments[] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
    for (int i = 0; i < 3; ++i) {
        TextMesh& text = AddText("8\n888", {0, 0, 0}, TextAnchor::UpperLeft);
        text.SetAlignment(alignments[i]);
        std::vector<GlyphQuad> quads;
        shaper.Shape(text, quads);
        ASSERT_EQ(quads.size(), 4u);
        float width = quads[1].max.x - quads[1].min.x;
        EXPECT_NEAR(quads[0].min.x, quads[1 + i].min.x, width * 0.1f) << i;
        EXPECT_NEAR(quads[0].min.y - quads[1].min.y, text.fontSize() * text.characterSize() / 10 * 1.1f,
                    text.fontSize() * text.characterSize() / 10 * 0.35f);
    }
}

// An effect renderer that switches textures while it builds its quads is drawn with each texture on its own
// quads.
TEST_F(RenderTest, AnEffectDrawsEachPartWithTheTextureItSet) {
    GameObject& object = GameObject::Create("quads");
    object.transform().SetPosition({0, 0, 4});
    auto& quads = object.AddComponent<TwoTextureQuads>();
    quads.first = Filled(Color::red);
    quads.second = Filled(Color::green);
    auto picture = Frame();
    glm::vec3 left = camera->WorldToScreenPoint({-0.6f, 0, 4});
    glm::vec3 right = camera->WorldToScreenPoint({0.6f, 0, 4});
    Color l = picture->GetPixel(static_cast<int>(left.x), static_cast<int>(left.y));
    Color r = picture->GetPixel(static_cast<int>(right.x), static_cast<int>(right.y));
    EXPECT_GT(l.r, 0.9f);
    EXPECT_LT(l.g, 0.1f);
    EXPECT_GT(r.g, 0.9f);
    EXPECT_LT(r.r, 0.1f);
}
