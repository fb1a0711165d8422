#pragma once
#include <string>
#include <string_view>

// Orders texts the way people read them in a list: letters with accents beside their base letters ("Čeština"
// among the C's, not after "Türkçe"), capitals with small letters, Latin before Cyrillic before Chinese,
// Japanese and Korean.
class Collation {
public:
    // The text folded to the letters that decide its place: small, without accents.
    static std::u32string PrimaryKey(std::string_view utf8);
    // Whether a comes before b; texts that fold alike are ordered by their characters.
    static bool Less(std::string_view a, std::string_view b);
};
