/*
 * Draws each flag as flat shapes laid over one another on a Painter, so a later shape covers an
 * earlier one and the order of calls is part of the picture. Paint finds the drawing function for
 * a code in a table built on first use and runs it. Codes lists the same codes in a fixed order,
 * which GameSprites walks to paint one atlas picture per flag. Shapes are placed in fractions of
 * the picture's height or width, with y growing upwards from the bottom edge, so they scale with
 * the picture. The worked numbers below assume the 120 by 80 pictures of GameSprites.
 */
#include "content/sprites/FlagPainter.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "content/sprites/Painter.h"
#include "platform/math/Mathf.h"

namespace FlagPainter {

namespace {
// The result is dereferenced without a check, so each string must be one that Color::FromHex can
// parse; the callers here pass only literals.
Color Hex(const char* hex) {
    return *Color::FromHex(hex);
}

// Horizontal bands from the top, with relative heights.
void Bands(Painter& p, std::vector<std::pair<Color, float>> bands) {
    // Shares are relative and need not add up to 1: shares 1, 2, 1 on a height of 80 give bands of
    // 20, 40 and 20.
    float total = 0;
    for (auto& b : bands)
        total += b.second;
    float top = static_cast<float>(p.height());
    for (auto& [color, share] : bands) {
        float h = p.height() * share / total;
        // The extra 0.01 reaches up into the band above, so rounding leaves no gap between the
        // two.
        p.RoundedRect({0, top - h}, {static_cast<float>(p.width()), top + 0.01f}, 0, color);
        top -= h;
    }
}

// Vertical bands from the left.
void Stripes(Painter& p, std::vector<Color> colors) {
    float w = static_cast<float>(p.width()) / colors.size();
    // Each stripe runs 0.01 past its right edge and the next one paints over that, which closes
    // rounding gaps. Three colours on a width of 120 start at 0, 40 and 80.
    for (size_t i = 0; i < colors.size(); ++i)
        p.RoundedRect({w * i, 0}, {w * (i + 1) + 0.01f, static_cast<float>(p.height())}, 0, colors[i]);
}

// A bar of a width from a to b.
void Bar(Painter& p, glm::vec2 a, glm::vec2 b, float width, Color color) {
    // The two ends must differ, since a vector of length zero has no direction to normalise. The
    // bar is cut square at a and b, with half the width on either side of the line.
    glm::vec2 d = glm::normalize(b - a);
    glm::vec2 n(-d.y * width * 0.5f, d.x * width * 0.5f);
    p.Polygon({a + n, b + n, b - n, a - n}, color);
}

// A heater shield with its top edge at top, centred at x.
std::vector<glm::vec2> Shield(float x, float top, float w, float h) {
    std::vector<glm::vec2> points{{x - w / 2, top}, {x + w / 2, top}};
    // The sides run straight down for 45% of the height, then half an ellipse goes from the right
    // side (angle 0) round to the left (angle pi). Its lowest point, at i = 8, is top - 0.45h -
    // 0.55h, exactly h below the top.
    for (int i = 0; i <= 16; ++i) {
        float t = i / 16.0f;
        float a = t * Mathf::PI;
        points.push_back({x + std::cos(a) * w / 2, top - h * 0.45f - std::sin(a) * h * 0.55f});
    }
    return points;
}

// Both white diagonals come before the red ones, as a white one drawn later would cut through the
// red one it crosses. The upright cross then covers the middle of them all: white h/3 wide, red
// h/5 wide, which leaves a white rim of h/15 on each side.
void UnionFlag(Painter& p) {
    float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.Fill(Hex("#012169"));
    Bar(p, {0, 0}, {w, h}, h * 0.2f, Color::white);
    Bar(p, {0, h}, {w, 0}, h * 0.2f, Color::white);
    Bar(p, {0, 0}, {w, h}, h * 0.07f, Hex("#C8102E"));
    Bar(p, {0, h}, {w, 0}, h * 0.07f, Hex("#C8102E"));
    p.RoundedRect({w / 2 - h / 6, 0}, {w / 2 + h / 6, h}, 0, Color::white);
    p.RoundedRect({0, h / 2 - h / 6}, {w, h / 2 + h / 6}, 0, Color::white);
    p.RoundedRect({w / 2 - h / 10, 0}, {w / 2 + h / 10, h}, 0, Hex("#C8102E"));
    p.RoundedRect({0, h / 2 - h / 10}, {w, h / 2 + h / 10}, 0, Hex("#C8102E"));
}

void Korea(Painter& p) {
    float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
    p.Fill(Color::white);
    glm::vec2 c(w / 2, h / 2);
    float r = h / 4;
    p.Circle(c, r, Hex("#0047A0"));
    // The red upper half, then the two small circles that make the wave between them.
    p.Polygon(
        [&] {
            // Angles 0 to pi trace the upper semicircle from right to left; the polygon closes
            // along the diameter.
            std::vector<glm::vec2> half;
            for (int i = 0; i <= 32; ++i) {
                float a = i / 32.0f * Mathf::PI;
                half.push_back(c + r * glm::vec2(std::cos(a), std::sin(a)));
            }
            return half;
        }(),
        Hex("#CD2E3A"));
    // Both circles have half the disc's radius and touch at its centre. The red one hangs into the
    // blue half and the blue one bites into the red half, so they must follow the polygon.
    p.Circle(c + glm::vec2(-r / 2, 0), r / 2, Hex("#CD2E3A"));
    p.Circle(c + glm::vec2(r / 2, 0), r / 2, Hex("#0047A0"));
    // Four trigrams on the diagonals.
    Color black = Hex("#000000");
    float len = h * 0.16f, gap = h * 0.045f, thick = h * 0.03f;
    const int broken[4][3] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {1, 0, 1}};
    const glm::vec2 dirs[4] = {{-1, 1}, {1, -1}, {1, 1}, {-1, -1}};
    for (int k = 0; k < 4; ++k) {
        glm::vec2 d = glm::normalize(dirs[k]);
        glm::vec2 along(-d.y, d.x);
        for (int bar = 0; bar < 3; ++bar) {
            // Bars are stacked outwards from the disc, the first at 1.35 radii. With h = 80 their
            // centres lie 27, 30.6 and 34.2 from the middle, and a thickness of 2.4 leaves 1.2
            // clear between neighbours.
            glm::vec2 mid = c + d * (r * 1.35f + bar * gap);
            if (broken[k][bar]) {
                // A split bar is two pieces that each stop 7% of the length short of the middle.
                Bar(p, mid - along * len * 0.5f, mid - along * len * 0.07f, thick, black);
                Bar(p, mid + along * len * 0.07f, mid + along * len * 0.5f, thick, black);
            } else {
                Bar(p, mid - along * len * 0.5f, mid + along * len * 0.5f, thick, black);
            }
        }
    }
}

// A new language needs an entry here and one in Codes. A code listed only there makes Paint throw
// while the sprite atlas is being built. The map sorts its keys, so the language order can come
// only from Codes.
const std::map<std::string, std::function<void(Painter&)>>& Painters() {
    static const std::map<std::string, std::function<void(Painter&)>> painters = {
        {"en", UnionFlag},
        {"ru",
         [](Painter& p) {
             Bands(p, {{Color::white, 1}, {Hex("#0039A6"), 1}, {Hex("#D52B1E"), 1}});
         }},
        {"pl",
         [](Painter& p) {
             Bands(p, {{Color::white, 1}, {Hex("#DC143C"), 1}});
         }},
        {"fr",
         [](Painter& p) {
             Stripes(p, {Hex("#0055A4"), Color::white, Hex("#EF4135")});
         }},
        {"de",
         [](Painter& p) {
             Bands(p, {{Hex("#000000"), 1}, {Hex("#DD0000"), 1}, {Hex("#FFCE00"), 1}});
         }},
        {"cs",
         [](Painter& p) {
             float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
             Bands(p, {{Color::white, 1}, {Hex("#D7141A"), 1}});
             // Painted after the bands, so the triangle covers their left ends; its tip is the
             // centre of the picture.
             p.Polygon({{0, 0}, {0, h}, {w / 2, h / 2}}, Hex("#11457E"));
         }},
        {"id",
         [](Painter& p) {
             Bands(p, {{Hex("#CE1126"), 1}, {Color::white, 1}});
         }},
        {"nl",
         [](Painter& p) {
             Bands(p, {{Hex("#AE1C28"), 1}, {Color::white, 1}, {Hex("#21468B"), 1}});
         }},
        {"sk",
         [](Painter& p) {
             float h = static_cast<float>(p.height());
             Bands(p, {{Color::white, 1}, {Hex("#0B4EA2"), 1}, {Hex("#EE1C25"), 1}});
             float x = h * 0.55f, top = h * 0.78f, sw = h * 0.42f, sh = h * 0.56f;
             // The white shield is larger by 0.06h in both directions but raised by only 0.03h, so
             // an even rim of 0.03h shows all round the red one.
             p.Polygon(Shield(x, top + h * 0.03f, sw + h * 0.06f, sh + h * 0.06f), Color::white);
             p.Polygon(Shield(x, top, sw, sh), Hex("#EE1C25"));
             p.Circle({x, top - sh * 0.95f}, sw * 0.3f, Hex("#0B4EA2"));
             float t = h * 0.045f;
             p.RoundedRect({x - t / 2, top - sh * 0.75f}, {x + t / 2, top - sh * 0.1f}, 0, Color::white);
             p.RoundedRect({x - sw * 0.3f, top - sh * 0.28f - t / 2},
                           {x + sw * 0.3f, top - sh * 0.28f + t / 2}, 0, Color::white);
             p.RoundedRect({x - sw * 0.2f, top - sh * 0.48f - t / 2},
                           {x + sw * 0.2f, top - sh * 0.48f + t / 2}, 0, Color::white);
         }},
        {"pt-br",
         [](Painter& p) {
             float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
             p.Fill(Hex("#009C3B"));
             p.Polygon({{w * 0.08f, h / 2}, {w / 2, h * 0.9f}, {w * 0.92f, h / 2}, {w / 2, h * 0.1f}},
                       Hex("#FFDF00"));
             p.Circle({w / 2, h / 2}, h * 0.25f, Hex("#002776"));
             // The white band: an arc across the blue globe.
             glm::vec2 centre(w / 2 - h * 0.1f, -h * 0.1f);
             // Both arcs share a centre below the picture, so the band is 0.05h thick measured
             // along the radius. Its x stays within 0.33h of that centre, less than the inner
             // radius of 0.61h, which keeps the square roots real.
             float outer = h * 0.66f, inner = h * 0.61f;
             std::vector<glm::vec2> band;
             for (int i = 0; i <= 12; ++i) {
                 float x = w / 2 - h * 0.23f + i * h * 0.46f / 12;
                 band.push_back({x, centre.y + std::sqrt(outer * outer - (x - centre.x) * (x - centre.x))});
             }
             // The inner arc is walked back from right to left so that the points form one closed
             // outline; running it left to right would make the polygon cross itself.
             for (int i = 12; i >= 0; --i) {
                 float x = w / 2 - h * 0.23f + i * h * 0.46f / 12;
                 band.push_back({x, centre.y + std::sqrt(inner * inner - (x - centre.x) * (x - centre.x))});
             }
             p.Polygon(band, Color::white);
         }},
        {"cn",
         [](Painter& p) {
             float h = static_cast<float>(p.height());
             p.Fill(Hex("#DE2910"));
             Color gold = Hex("#FFDE00");
             // Stars are placed by height alone, so the group keeps its shape and stays at the
             // left in a wider picture.
             p.Star({h * 0.25f, h * 0.72f}, h * 0.16f, gold);
             p.Star({h * 0.52f, h * 0.9f}, h * 0.055f, gold, 110);
             p.Star({h * 0.62f, h * 0.78f}, h * 0.055f, gold, 130);
             p.Star({h * 0.62f, h * 0.62f}, h * 0.055f, gold, 90);
             p.Star({h * 0.52f, h * 0.5f}, h * 0.055f, gold, 70);
         }},
        {"jp",
         [](Painter& p) {
             p.Fill(Color::white);
             p.Circle({p.width() / 2.0f, p.height() / 2.0f}, p.height() * 0.3f, Hex("#BC002D"));
         }},
        {"it",
         [](Painter& p) {
             Stripes(p, {Hex("#009246"), Color::white, Hex("#CE2B37")});
         }},
        {"kr", Korea},
        {"si",
         [](Painter& p) {
             float h = static_cast<float>(p.height());
             Bands(p, {{Color::white, 1}, {Hex("#005DA4"), 1}, {Hex("#ED1C24"), 1}});
             float x = h * 0.5f, top = h * 0.8f, sw = h * 0.3f, sh = h * 0.36f;
             // Same rim as a larger shield behind a smaller one: 0.05h larger and 0.025h higher
             // leaves 0.025h of red on each side.
             p.Polygon(Shield(x, top + h * 0.025f, sw + h * 0.05f, sh + h * 0.05f), Hex("#ED1C24"));
             p.Polygon(Shield(x, top, sw, sh), Hex("#005DA4"));
             p.Polygon({{x - sw * 0.38f, top - sh * 0.62f},
                        {x, top - sh * 0.18f},
                        {x + sw * 0.38f, top - sh * 0.62f}},
                       Color::white);
             p.Star({x, top - sh * 0.08f}, h * 0.03f, Hex("#FFDD00"));
         }},
        {"es",
         [](Painter& p) {
             Bands(p, {{Hex("#AA151B"), 1}, {Hex("#F1BF00"), 2}, {Hex("#AA151B"), 1}});
         }},
        {"tr",
         [](Painter& p) {
             float h = static_cast<float>(p.height());
             p.Fill(Hex("#E30A17"));
             p.Circle({h * 0.6f, h / 2}, h * 0.25f, Color::white);
             // A disc in the field's colour cuts the crescent out of the white one. With h = 80
             // the white disc spans x 28 to 68 and the red one 36.8 to 68.8, so the crescent is
             // 8.8 thick at the left and open at the right.
             p.Circle({h * 0.66f, h / 2}, h * 0.2f, Hex("#E30A17"));
             p.Star({h * 0.98f, h / 2}, h * 0.125f, Color::white, 180);
         }},
        {"ua",
         [](Painter& p) {
             Bands(p, {{Hex("#0057B7"), 1}, {Hex("#FFD700"), 1}});
         }},
    };
    return painters;
}
} // namespace

// The list lives until the program ends, so callers may keep the reference.
const std::vector<std::string>& Codes() {
    static const std::vector<std::string> codes = {"en",    "ru", "pl", "fr", "de", "cs", "id", "nl", "sk",
                                                   "pt-br", "cn", "jp", "it", "kr", "si", "es", "tr", "ua"};
    return codes;
}

// The code must match a key exactly, lower case included: "pt-br" is found, "pt-BR" throws. The
// lookup comes first, so an unknown code leaves the painter untouched.
void Paint(const std::string& code, Painter& painter) {
    auto it = Painters().find(code);
    if (it == Painters().end())
        throw std::invalid_argument("FlagPainter: no flag for language \"" + code + "\"");
    it->second(painter);
}

} // namespace FlagPainter
