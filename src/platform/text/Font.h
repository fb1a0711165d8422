#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/text/FontFace.h"

// Weight of a text.
enum class FontStyle { Normal, Bold };

// A chain of font faces tried in order for each character, so that one text can mix scripts and icons:
// the game's font is Comfortaa, then DejaVu Sans for what Comfortaa lacks, then WenQuanYi Micro Hei for
// Chinese, Japanese and Korean, then Fork Awesome for icons. Line metrics come from the first face.
class Font {
public:
    // A chain of faces; it must not be empty.
    explicit Font(std::vector<std::shared_ptr<FontFace>> faces);
    // The game's font in a weight (found through fontconfig on first use).
    static const Font& Default(FontStyle style = FontStyle::Normal);
    // A chain of installed families in this order; families that are not installed are left out with a log
    // line, and throws std::runtime_error when none is installed.
    static std::shared_ptr<Font> FromFamilies(const std::vector<std::string>& families, bool bold);
    // The families of the game's font chain, in order.
    static const std::vector<std::string>& DefaultFamilies();

    // The first face that has the character, or nullptr when none has it.
    const FontFace* FaceFor(char32_t codepoint) const;
    // The face that sets the line metrics.
    const FontFace& primary() const { return *faces_.front(); }
    // The faces in fallback order.
    const std::vector<std::shared_ptr<FontFace>>& faces() const { return faces_; }

private:
    std::vector<std::shared_ptr<FontFace>> faces_;
};
