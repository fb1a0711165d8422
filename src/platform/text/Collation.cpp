#include "platform/text/Collation.h"

#include "platform/text/Utf8.h"

namespace {
using namespace std::string_view_literals;

// Base letters of U+00C0 to U+00FF; '\0' keeps the character as it is (×, ÷, Þ, þ).
constexpr std::string_view kLatin1 = "AAAAAAACEEEEIIII"
                                     "DNOOOOO\0OUUUUY\0s"
                                     "aaaaaaaceeeeiiii"
                                     "dnooooo\0ouuuuy\0y"sv;
// Base letters of U+0100 to U+017F.
constexpr std::string_view kLatinExtendedA = "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkk"
                                             "LlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUu"
                                             "WwYyYZzZzZzs"sv;

char32_t Fold(char32_t c) {
    char32_t base = c;
    if (c >= 0xC0 && c <= 0xFF && kLatin1[c - 0xC0] != '\0')
        base = static_cast<unsigned char>(kLatin1[c - 0xC0]);
    else if (c >= 0x100 && c <= 0x17F)
        base = static_cast<unsigned char>(kLatinExtendedA[c - 0x100]);
    if (base >= 'A' && base <= 'Z') return base + ('a' - 'A');
    // Cyrillic capitals, and the letters that sort beside a base letter of the same sound.
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    switch (c) {
    case 0x401:
    case 0x451:
    case 0x404:
    case 0x454:
        return 0x435; // Ё ё Є є beside е
    case 0x406:
    case 0x456:
    case 0x407:
    case 0x457:
        return 0x438; // І і Ї ї beside и
    case 0x490:
    case 0x491:
        return 0x433; // Ґ ґ beside г
    default:
        return base;
    }
}
} // namespace

static_assert(kLatin1.size() == 64 && kLatinExtendedA.size() == 128);

std::u32string Collation::PrimaryKey(std::string_view utf8) {
    std::u32string key = Utf8::Decode(utf8);
    for (char32_t& c : key)
        c = Fold(c);
    return key;
}

bool Collation::Less(std::string_view a, std::string_view b) {
    const std::u32string ka = PrimaryKey(a), kb = PrimaryKey(b);
    if (ka != kb) return ka < kb;
    return Utf8::Decode(a) < Utf8::Decode(b);
}
