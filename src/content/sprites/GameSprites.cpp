#include "content/sprites/GameSprites.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "content/sprites/FlagPainter.h"
#include "content/sprites/Painter.h"
#include "content/ui/Theme.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/text/FontFace.h"
#include "platform/text/FontLocator.h"

namespace {
constexpr int kAtlasWidth = 2048;
// Clear pixels between pictures: the mipmap levels of a picture drawn at an eighth of its size still do not
// reach its neighbours.
constexpr int kPadding = 8;
// Pixels of each picture's edge repeated into the padding (half of it, so neighbours never meet).
constexpr int kEdge = kPadding / 2;

struct Entry {
    std::string path;
    int width;
    int height;
    glm::vec4 border; // left, bottom, right, top
    std::function<void(Painter&)> paint;
};

// Icon font code points for the game's icons.
const std::vector<std::pair<std::string, char32_t>>& IconTable() {
    static const std::vector<std::pair<std::string, char32_t>> icons = {
        {"coin", 0xf155},    {"star", 0xf005},    {"truck", 0xf0d1},   {"home", 0xf015},
        {"cog", 0xf013},     {"trophy", 0xf091},  {"cart", 0xf07a},    {"car", 0xf1b9},
        {"wrench", 0xf0ad},  {"pause", 0xf04c},   {"play", 0xf04b},    {"check", 0xf00c},
        {"close", 0xf00d},   {"lock", 0xf023},    {"left", 0xf053},    {"right", 0xf054},
        {"sound", 0xf028},   {"music", 0xf001},   {"globe", 0xf0ac},   {"heart", 0xf004},
        {"bolt", 0xf0e7},    {"clock", 0xf017},   {"levelup", 0xf148}, {"box", 0xf1b2},
        {"factory", 0xf275}, {"office", 0xf1ad},  {"storage", 0xf187}, {"road", 0xf018},
        {"flag", 0xf024},    {"info", 0xf129},    {"gift", 0xf06b},    {"cloud", 0xf0c2},
        {"mail", 0xf0e0},    {"refresh", 0xf021}, {"video", 0xf03d},   {"users", 0xf0c0},
        {"arrowup", 0xf062}, {"fire", 0xf06d},    {"trash", 0xf1f8},
    };
    return icons;
}

std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    const Color white = Color::white;
    const Color shade{0.72f, 0.72f, 0.76f, 1};
    // Panels: a white rounded card; a card with a shaded lower lip for buttons.
    entries.push_back({"Sprites/Panel", 128, 128, glm::vec4(40), [=](Painter& p) {
                           p.RoundedRect({2, 2}, {126, 126}, Theme::kCardRadius, white);
                       }});
    entries.push_back({"Sprites/PanelShade", 128, 128, {40, 48, 40, 40}, [=](Painter& p) {
                           p.RoundedRect({2, 2}, {126, 120}, Theme::kCardRadius, shade);
                           p.RoundedRect({2, 10}, {126, 126}, Theme::kCardRadius, white);
                       }});
    entries.push_back({"Sprites/Button", 128, 128, {44, 52, 44, 44}, [=](Painter& p) {
                           p.RoundedRect({2, 2}, {126, 118}, Theme::kButtonRadius, Color{0, 0, 0, 0.25f});
                           p.RoundedRect({2, 12}, {126, 126}, Theme::kButtonRadius, white);
                           // A soft highlight across the upper half.
                           p.RoundedRect({10, 70}, {118, 118}, 30, Color{1, 1, 1, 0.25f});
                       }});
    entries.push_back(
        {"Sprites/ButtonPressed", 128, 128, {44, 52, 44, 44}, [=](Painter& p) {
             p.RoundedRect({2, 2}, {126, 118}, Theme::kButtonRadius, Color{0, 0, 0, 0.25f});
             p.RoundedRect({2, 4}, {126, 118}, Theme::kButtonRadius, Color{0.9f, 0.9f, 0.9f, 1});
         }});
    // Buy buttons carry their colour in the picture, since their image is tinted white or half transparent:
    // green at rest and pressed, red for the disabled look of a purchase the money does not cover.
    auto colouredButton = [&](const char* path, Color face, bool pressed) {
        entries.push_back({path, 128, 128, {44, 52, 44, 44}, [=](Painter& p) {
                               p.RoundedRect({2, 2}, {126, 118}, Theme::kButtonRadius, Color{0, 0, 0, 0.25f});
                               if (pressed) {
                                   p.RoundedRect({2, 4}, {126, 118}, Theme::kButtonRadius, face);
                               } else {
                                   p.RoundedRect({2, 12}, {126, 126}, Theme::kButtonRadius, face);
                                   p.RoundedRect({10, 70}, {118, 118}, 30, Color{1, 1, 1, 0.2f});
                               }
                           }});
    };
    const Color pressedGreen{Theme::kGreen.r * 0.85f, Theme::kGreen.g * 0.85f, Theme::kGreen.b * 0.85f, 1};
    colouredButton("Sprites/ButtonGreen", Theme::kGreen, false);
    colouredButton("Sprites/ButtonGreenPressed", pressedGreen, true);
    colouredButton("Sprites/ButtonRed", Theme::kRed, false);
    entries.push_back({"Sprites/Shadow", 128, 128, glm::vec4(56), [=](Painter& p) {
                           p.SoftRoundedRect({30, 26}, {98, 98}, 24, 18, Color{0.25f, 0.12f, 0, 0.22f});
                       }});
    entries.push_back({"Sprites/Circle", 128, 128, glm::vec4(0), [=](Painter& p) {
                           p.Circle({64, 64}, 62, white);
                       }});
    entries.push_back({"Sprites/Ring", 128, 128, glm::vec4(0), [=](Painter& p) {
                           p.Ring({64, 64}, 62, 50, white);
                       }});
    entries.push_back({"Sprites/Dot", 40, 40, glm::vec4(0), [=](Painter& p) {
                           p.Circle({20, 20}, 18, white);
                       }});
    entries.push_back({"Sprites/DotOutline", 40, 40, glm::vec4(0), [=](Painter& p) {
                           p.Ring({20, 20}, 18, 13, white);
                       }});
    // Bars: a dark frame with an inset and a glossy fill, both nine-sliced.
    entries.push_back({"Sprites/BarFrame", 96, 64, glm::vec4(30), [=](Painter& p) {
                           p.RoundedRect({2, 2}, {94, 62}, Theme::kBarRadius, Color{0, 0, 0, 0.35f});
                           p.RoundedRect({6, 6}, {90, 58}, Theme::kBarRadius - 4, Color{0, 0, 0, 0.25f});
                       }});
    entries.push_back({"Sprites/BarFill", 96, 64, glm::vec4(30), [=](Painter& p) {
                           p.RoundedRect({2, 2}, {94, 62}, Theme::kBarRadius, white);
                           p.RoundedRect({12, 34}, {84, 54}, 10, Color{1, 1, 1, 0.4f});
                           p.RoundedRect({2, 2}, {94, 20}, 18, Color{0, 0, 0, 0.12f});
                           // The lower shade follows the fill's round ends instead of poking out past them.
                           p.ClipToRoundedRect({2, 2}, {94, 62}, Theme::kBarRadius);
                       }});
    entries.push_back({"Sprites/GradientVertical", 16, 256, glm::vec4(0), [=](Painter& p) {
                           p.VerticalGradient({0, 0}, {16, 256}, white, Color{0.86f, 0.84f, 0.86f, 1});
                       }});
    entries.push_back({"Sprites/GradientFade", 16, 256, glm::vec4(0), [=](Painter& p) {
                           p.VerticalGradient({0, 0}, {16, 256}, Color{1, 1, 1, 0}, white);
                       }});
    entries.push_back({"Sprites/White", 8, 8, glm::vec4(0), [=](Painter& p) { p.Fill(white); }});

    // Icons from the icon font, white on clear, centred in square cells.
    auto location = FontLocator::Find("forkawesome", false);
    std::shared_ptr<FontFace> iconFace;
    if (location)
        iconFace = FontFace::Load(location->path, location->faceIndex);
    else
        Debug::LogError("GameSprites: the icon font (fonts-fork-awesome) is not installed; icons stay empty");
    for (const auto& [name, codepoint] : IconTable()) {
        char32_t cp = codepoint;
        entries.push_back({"Icons/" + name, 112, 112, glm::vec4(0), [iconFace, cp](Painter& p) {
                               if (!iconFace) return;
                               FontFace::Bitmap glyph = iconFace->Render(iconFace->GlyphIndex(cp), 96);
                               glm::ivec2 topLeft((p.width() - glyph.width) / 2,
                                                  (p.height() + glyph.height) / 2 - 1);
                               p.Coverage(glyph.coverage, glyph.width, glyph.height, topLeft, Color::white);
                           }});
    }
    for (const std::string& code : FlagPainter::Codes())
        entries.push_back({"Flags/" + code, 120, 80, glm::vec4(0), [code](Painter& p) {
                               FlagPainter::Paint(code, p);
                               p.ClipToRoundedRect(10);
                           }});
    return entries;
}

struct Atlas {
    std::shared_ptr<Texture2D> texture;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
    std::vector<std::string> paths;
};

Atlas& Shared() {
    static Atlas atlas;
    if (atlas.texture) return atlas;
    std::vector<Entry> entries = Entries();
    // Shelf packing, tallest pictures first.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a].height > entries[b].height; });
    std::vector<glm::ivec2> places(entries.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (size_t i : order) {
        const Entry& e = entries[i];
        if (x + e.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        places[i] = {x, y};
        x += e.width + kPadding;
        shelf = std::max(shelf, e.height);
    }
    int height = 64;
    while (height < y + shelf + kPadding)
        height *= 2;
    atlas.texture = std::make_shared<Texture2D>(kAtlasWidth, height, "SpriteAtlas");
    // Icons and flags are drawn at a fraction of their painted size on small screens.
    atlas.texture->SetMipChain(true);
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        Painter painter(e.width, e.height);
        e.paint(painter);
        painter.BleedColorIntoClearPixels();
        // Each picture's edge is repeated into the padding around it: filtering reads half a pixel past
        // the edge of a stretched picture, which would otherwise fade into its clear surroundings.
        atlas.texture->SetPixelBlock(places[i].x - kEdge, places[i].y - kEdge, e.width + 2 * kEdge,
                                     e.height + 2 * kEdge, painter.ToBytes(kEdge));
        Rect rect{static_cast<float>(places[i].x), static_cast<float>(places[i].y),
                  static_cast<float>(e.width), static_cast<float>(e.height)};
        atlas.sprites[e.path] = Sprite::Create(atlas.texture, rect, {0.5f, 0.5f}, 1, e.border, e.path);
        atlas.paths.push_back(e.path);
    }
    // The atlas is only drawn from now on; packed, its flat painted pictures take a small part of its size.
    atlas.texture->Pack();
    return atlas;
}
} // namespace

void GameSprites::Build() {
    for (auto& [path, sprite] : Shared().sprites)
        Resources::RegisterAsset<Sprite>(path, sprite);
}

std::shared_ptr<Sprite> GameSprites::Get(const std::string& path) {
    auto& sprites = Shared().sprites;
    auto it = sprites.find(path);
    if (it == sprites.end()) throw std::out_of_range("GameSprites: no picture \"" + path + "\"");
    return it->second;
}

const Texture2D& GameSprites::atlas() {
    return *Shared().texture;
}

const std::vector<std::string>& GameSprites::IconNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& icon : IconTable())
            out.push_back(icon.first);
        return out;
    }();
    return names;
}

const std::vector<std::string>& GameSprites::Paths() {
    return Shared().paths;
}
