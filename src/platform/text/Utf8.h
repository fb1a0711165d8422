#pragma once
#include <string>
#include <string_view>

// UTF-8 text to and from code points. Broken sequences decode as U+FFFD, one per bad byte.
namespace Utf8 {
// The code points of a UTF-8 text.
std::u32string Decode(std::string_view text);
// The UTF-8 text of code points (surrogates and values past U+10FFFF become U+FFFD).
std::string Encode(std::u32string_view codepoints);
// Appends one code point as UTF-8.
void Append(std::string& out, char32_t codepoint);
// Number of code points (characters as the player counts them, near enough) in a UTF-8 text.
size_t Length(std::string_view text);
} // namespace Utf8
