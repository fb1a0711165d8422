#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <optional>
#include <string>
#include <string_view>

// A linear RGBA colour with float channels, normally in [0, 1].
struct Color {
    float r;
    float g;
    float b;
    float a = 1.0f;

    // (1, 1, 1, 1).
    static const Color white;
    // (0, 0, 0, 1).
    static const Color black;
    // (0, 0, 0, 0): fully transparent.
    static const Color clear;
    // (1, 0, 0, 1).
    static const Color red;
    // (0, 1, 0, 1).
    static const Color green;
    // (0, 0, 1, 1).
    static const Color blue;
    // (1, 0.92, 0.016, 1): the warm interface yellow, not pure (1, 1, 0).
    static const Color yellow;
    // (0.5, 0.5, 0.5, 1).
    static const Color gray;
    // Same as gray.
    static const Color grey;
    // (0, 1, 1, 1).
    static const Color cyan;
    // (1, 0, 1, 1).
    static const Color magenta;

    // Channel-wise blend from a to b with t limited to [0, 1].
    static Color Lerp(const Color& a, const Color& b, float t);
    // Channel-wise blend from a to b; t outside [0, 1] extrapolates.
    static Color LerpUnclamped(const Color& a, const Color& b, float t);
    // Parses "#rrggbb" or "#rrggbbaa" (hex digits in either case); nothing for any other text.
    static std::optional<Color> FromHex(std::string_view text);
    // Colour from 0..255 channels. A constant expression, so that colour constants of different files never
    // depend on the order in which the files' statics are set up.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Colour of hue, saturation and value, each in [0, 1] (hue wraps round).
    static Color HSVToRGB(float h, float s, float v);
    // Hue, saturation and value of rgb, each in [0, 1]; alpha is ignored.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

    // "#rrggbbaa" (or "#rrggbb" without alpha) in lower case, channels clamped to [0, 1] and rounded.
    std::string ToHex(bool withAlpha = true) const;
    // The channels as (r, g, b, a).
    glm::vec4 ToVec4() const { return glm::vec4(r, g, b, a); }

    // Exact channel-wise equality.
    bool operator==(const Color& other) const = default;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.921568632f, 0.0156862754f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};

// Channel-wise product (tinting).
Color operator*(const Color& x, const Color& y);
// Every channel, alpha included, times k.
Color operator*(const Color& c, float k);
// Every channel, alpha included, times k.
Color operator*(float k, const Color& c);
// Channel-wise sum.
Color operator+(const Color& x, const Color& y);
// Channel-wise difference.
Color operator-(const Color& x, const Color& y);
