/*
 * Holds the theme's colour pairs to a minimum contrast. Each pair goes from stored channels to
 * linear light, then to one luminance per colour, then to the ratio of the two. Luminance ignores
 * alpha, so a translucent fill has to be flattened onto what lies under it before it joins the
 * table.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "content/ui/Theme.h"

namespace {

// Undoes the sRGB curve for a channel from 0 to 1: a straight line near black, a power curve above
// it.
double Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const Color& c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// The contrast ratio of the accessibility guidelines.
double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // Larger over smaller, so the order of the arguments does not matter; black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Treats `below` as opaque, hence the result's alpha of 1.
Color Over(const Color& top, const Color& below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

// Every pairing of a text or icon colour with the fill it is drawn on reaches 4.5:1.
TEST(ThemeContrastTest, EveryTextAndIconStandsOutOnItsBackground) {
    using namespace Theme;
    const Color white = Color::white;
    // The money pill of a panel header: the navy pill over the orange header.
    const Color pill = Over({kNavy.r, kNavy.g, kNavy.b, 0.85f}, kOrange);
    struct Pair {
        const char* what;
        Color text, back;
    };
    // Against white, a fill passes with a luminance up to 1.05 / 4.5 - 0.05, about 0.183.
    const Pair pairs[] = {
        {"labels on orange buttons and headers", white, kOrange},
        {"labels on green buttons", white, kGreen},
        {"labels on red buttons", white, kRed},
        {"labels on blue buttons", white, kDeepBlue},
        {"figures on blue bars", white, kBlue},
        {"labels on navy", white, kNavy},
        {"room names on navy", kNavyMuted, kNavy},
        {"coins on the top bar", kYellow, kNavy},
        {"the header's money", white, pill},
        {"the header's coin", kYellow, pill},
        {"text on cards", kInk, kCream},
        {"text on pages", kInk, kPage},
        {"captions on cards", kMuted, kCream},
        {"captions on pages", kMuted, kPage},
        {"warnings on pages", kRed, kPage},
        {"warnings on cards", kRed, kCream},
        {"delivered and totals on cards", kGreen, kCream},
        {"coins on cards", kGold, kCream},
        {"coins on white", kGold, white},
    };
    for (const Pair& pair : pairs)
        EXPECT_GE(Contrast(pair.text, pair.back), 4.5) << pair.what;
}

} // namespace
