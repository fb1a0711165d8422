#pragma once
#include <string>
#include <vector>

class Painter;

// Paints the flag that stands for each language of the game (the language picker's pictures).
namespace FlagPainter {
// The game's language codes, in the order of its language list.
const std::vector<std::string>& Codes();
// Paints the flag of a language code over the whole picture (3:2 pictures look right); an unknown code throws
// std::invalid_argument naming it.
void Paint(const std::string& code, Painter& painter);
} // namespace FlagPainter
