/*
 * Converts colours between float channels, hex text and hue/saturation/value, and blends or
 * combines them channel by channel. The functions keep no shared state and work only on their
 * arguments. Blending and arithmetic leave results unclamped, so channels may pass outside [0, 1]
 * until ToHex limits them while making bytes.
 */
#include "platform/math/Color.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamping comes before the cast because a byte cannot hold a value outside 0..255. Halves round
// up: 0.5 gives 127.5, then 128, written as "80".
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(channel) * 255.0f));
}

} // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so "#rrggbb" text, which fills only three bytes, comes out opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = HexDigit(text[i + 1]);
        int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::HSVToRGB(float h, float s, float v) {
    h = Mathf::Repeat(h, 1.0f) * 6.0f;
    s = Mathf::Clamp01(s);
    // The cap holds sector at 5 should h reach 6; f is then 1 and q equals p, which still gives
    // the red end of the hue circle. For h = 0.5, s = v = 1, sector is 3 and f is 0, giving cyan
    // (0, 1, 1).
    int sector = std::min(static_cast<int>(std::floor(h)), 5);
    float f = h - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
    case 0:
        return Color{v, t, p};
    case 1:
        return Color{q, v, p};
    case 2:
        return Color{p, v, t};
    case 3:
        return Color{p, q, v};
    case 4:
        return Color{t, p, v};
    default:
        return Color{v, p, q};
    }
}

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    float maxChannel = std::max({rgb.r, rgb.g, rgb.b});
    float minChannel = std::min({rgb.r, rgb.g, rgb.b});
    float range = maxChannel - minChannel;
    v = maxChannel;
    s = maxChannel > 0.0f ? range / maxChannel : 0.0f;
    // Greys have no hue, so 0 is reported, and the divisions by range below are avoided.
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    float sixths;
    if (maxChannel == rgb.r)
        sixths = (rgb.g - rgb.b) / range;
    else if (maxChannel == rgb.g)
        sixths = 2.0f + (rgb.b - rgb.r) / range;
    else
        sixths = 4.0f + (rgb.r - rgb.g) / range;
    // The red case can go negative: magenta (1, 0, 1) gives -1, which wraps to 5/6.
    h = Mathf::Repeat(sixths / 6.0f, 1.0f);
}

std::string Color::ToHex(bool withAlpha) const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::uint8_t bytes[4] = {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
    std::string text = "#";
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

Color operator*(const Color& x, const Color& y) {
    return Color{x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

Color operator*(const Color& c, float k) {
    return Color{c.r * k, c.g * k, c.b * k, c.a * k};
}

Color operator*(float k, const Color& c) {
    return c * k;
}

// Alpha is added too, so two opaque colours sum to an alpha of 2.
Color operator+(const Color& x, const Color& y) {
    return Color{x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}

Color operator-(const Color& x, const Color& y) {
    return Color{x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
