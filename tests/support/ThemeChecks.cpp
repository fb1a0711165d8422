#include "support/ThemeChecks.h"

#include <cmath>

#include "content/ui/Theme.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace ThemeChecks {

namespace {
bool SameColour(const Color& a, const Color& b) {
    const float byte = 1.0f / 255;
    return std::abs(a.r - b.r) < byte && std::abs(a.g - b.g) < byte && std::abs(a.b - b.b) < byte;
}

std::string PathOf(const Transform& transform) {
    std::string path = transform.gameObject().name();
    for (const Transform* up = transform.parent(); up; up = up->parent())
        path = up->gameObject().name() + "/" + path;
    return path;
}
} // namespace

std::vector<std::string> TextsOffTheme(const GameObject& root) {
    const Color palette[] = {Theme::kInk,   Theme::kMuted,     Theme::kCream,  Theme::kPage, Theme::kOrange,
                             Theme::kGreen, Theme::kRed,       Theme::kYellow, Theme::kBlue, Theme::kDeepBlue,
                             Theme::kNavy,  Theme::kNavyMuted, Theme::kNight,  Color::white, Color::black};
    std::vector<std::string> off;
    for (const Text* text : root.GetComponentsInChildren<Text>(true)) {
        const Color colour = text->color();
        bool known = false;
        for (const Color& entry : palette)
            known = known || SameColour(colour, entry);
        if (!known)
            off.push_back(PathOf(text->transform()) + ": " + std::to_string(std::lround(colour.r * 255)) +
                          ", " + std::to_string(std::lround(colour.g * 255)) + ", " +
                          std::to_string(std::lround(colour.b * 255)));
    }
    return off;
}

} // namespace ThemeChecks
