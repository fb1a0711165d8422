#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// Number-to-text conversions of the game's texts, following the .NET formatting rules the texts
// were written for. All results are UTF-8.
//
// Custom formats ("# ##0", "00", "0.0", "#,##0", "0;(0);zero" ...) work like .NET custom numeric format
// strings with the invariant symbols ('.' decimal point, ',' group separator, '%', '-' sign):
//  - '0' is a digit or a padding zero, '#' a digit if there is one; they are counted from the decimal
//    point. Digits the placeholders cannot hold are all written at the first placeholder.
//  - Only ',' between placeholders asks for groups of three; ',' right before the decimal point divides
//    by 1000 per comma. Every other character is a literal (a space too) and is written wherever it
//    stands, even where no digit was written in front of it: 5 in "# ##0" is " 5", 0 is " 0", and
//    1234567 is "1234 567". Text in '...' or "..." and a character after '\' are literal.
//  - Up to three sections split by ';' are for positive, negative and zero values; a negative value
//    without its own section gets '-' in front of the first section's text ("-1 234", "- 5").
//  - Rounding is half away from zero; exponent placeholders ("0E+0") are not supported and throw.
// A value that rounds to zero is written without a minus sign.
namespace NumberFormat {

// One argument of Composite: a whole number, a double, a float or a text.
struct FormatArg {
    // Any whole number.
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) FormatArg(T number)
        : value(static_cast<long long>(number)) {}
    // A double, written with double precision.
    FormatArg(double number) : value(number) {}
    // A float, written with float precision ("0.1", not "0.100000001490116").
    FormatArg(float number) : value(number) {}
    // A truth value, written "True" or "False".
    FormatArg(bool flag) : value(std::string(flag ? "True" : "False")) {}
    // A text, written as it is (format strings are ignored for texts).
    FormatArg(std::string_view text) : value(std::string(text)) {}
    // A text, written as it is.
    FormatArg(const char* text) : value(std::string(text)) {}
    // A text, written as it is.
    FormatArg(const std::string& text) : value(text) {}

    // The argument itself.
    std::variant<long long, double, float, std::string> value;
};

// "N0" of sv-SE: digits in groups of three separated by U+00A0, "-" in front of negatives ("-1 234").
std::string N0(long long value);
// "N0" of sv-SE for a double, rounded half away from zero first; "NaN", "Infinity", "-Infinity".
std::string N0(double value);
// value in a .NET custom numeric format (rules above), e.g. Custom(1234, "# ##0") == "1 234".
std::string Custom(long long value, std::string_view format);
// A double in a .NET custom numeric format, from its 15 most significant digits like .NET.
std::string Custom(double value, std::string_view format);
// N0 for any other whole number type (int, long, ...), which would otherwise be ambiguous.
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) std::string N0(T value) {
    return N0(static_cast<long long>(value));
}
// Custom for any other whole number type (int, long, ...), which would otherwise be ambiguous.
template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) std::string
    Custom(T value, std::string_view format) {
    return Custom(static_cast<long long>(value), format);
}
// A countdown "mm:ss" with at least two digits each: Clock(5, 7) == "05:07", Clock(125, 0) == "125:00".
std::string Clock(int minutes, int seconds);
// The default text of a double: the shortest digits that read back as the same value, whole values
// without decimals ("2", "1.5"), exponent form below 1E-04 and from 1E+15 on ("1E+15", "1E-05").
std::string Default(double value);
// The default text of a float: its own shortest digits ("0.1"), exponent form below 1E-04 and from
// 1E+07 on for values with fewer than eight digits ("1E+07", but "16777216").
std::string Default(float value);
// .NET composite formatting: "{index[,alignment][:format]}" items, "{{" and "}}" for braces. Formats are
// "N<n>" (sv-SE grouping), "D<n>", "F<n>" or a custom format; no format gives the default text.
// Throws std::invalid_argument naming the problem for a malformed format, an index out of range or an
// unsupported standard format.
std::string Composite(std::string_view format, std::initializer_list<FormatArg> args);

} // namespace NumberFormat
