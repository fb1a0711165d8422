#pragma once
// JSON text of an array of strings, as the cloud save keeps its lists.

#include <string>
#include <string_view>
#include <vector>

// Writes and reads JSON arrays whose entries are all strings.
class JsonStringArray {
public:
    // `items` as a compact JSON array; bytes that are not UTF-8 become U+FFFD.
    static std::string Write(const std::vector<std::string>& items);
    // The strings of `text`; throws std::invalid_argument unless it is one JSON array of strings.
    static std::vector<std::string> Read(std::string_view text);
};
