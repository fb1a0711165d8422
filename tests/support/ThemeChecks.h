#pragma once
// Whether a screen takes the colours of its texts from the one theme.
#include <string>
#include <vector>

class GameObject;

namespace ThemeChecks {
// The texts under `root`, hidden ones included, whose colour (its alpha aside) is neither a colour of the
// theme nor white or black, each as "path: r, g, b" in bytes.
std::vector<std::string> TextsOffTheme(const GameObject& root);
} // namespace ThemeChecks
