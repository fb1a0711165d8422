/*
 * Converts between UTF-8 bytes and code points. Malformed input stops neither direction: U+FFFD
 * takes the place of what cannot be converted, so Decode followed by Encode gives valid UTF-8.
 */
#include "platform/text/Utf8.h"

namespace Utf8 {

std::u32string Decode(std::string_view text) {
    // Smallest code point allowed for each count of continuation bytes. A lower one is an overlong
    // form, so C0 80 is rejected rather than read as 0.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((c >> 5) == 0x6)
            extra = 1, cp = c & 0x1F;
        else if ((c >> 4) == 0xE)
            extra = 2, cp = c & 0x0F;
        else if ((c >> 3) == 0x1E)
            extra = 3, cp = c & 0x07;
        // A stray continuation byte leaves extra at 0, and a sequence cut off by the end of the
        // text fails here before a byte past it is read.
        bool ok = extra > 0 && i + extra < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        ok = ok && cp >= kSmallest[extra] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte only, so a valid character right after a broken lead byte is still
            // found.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Encode(std::u32string_view codepoints) {
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t cp : codepoints)
        Append(out, cp);
    return out;
}

// Counts code points, not bytes; each byte that Decode replaces counts as one.
size_t Length(std::string_view text) {
    return Decode(text).size();
}

} // namespace Utf8
