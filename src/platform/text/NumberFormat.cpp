/*
 * Turns numbers into text in two steps: a value is first reduced to a sign, a run of decimal
 * digits and a power of ten, and those digits are then laid out by a custom format, the Swedish
 * grouped form or the general form. Rounding works on the decimal digits, except in N0 for
 * doubles, which rounds the binary value. NaN, infinities and some plain cases such as zero skip
 * the digit step. Composite sits on top: it parses a format string, sends each argument to the
 * formatter for its type and pads the result. No state is kept between calls, and bad formats are
 * reported by throwing std::invalid_argument.
 */
#include "platform/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace NumberFormat {

namespace {

// U+00A0 NO-BREAK SPACE: the group separator of sv-SE, so a number never wraps across lines.
constexpr std::string_view kGroupSeparator = "\xC2\xA0";
// The decimal separator of sv-SE, used by "N<n>" with decimals.
constexpr char kSwedishDecimalSeparator = ',';
// Significant digits a custom format sees of a double and of a float (as .NET keeps them).
constexpr int kDoubleCustomDigits = 15;
// A float holds fewer reliable digits than a double, so 0.1f widened to double must be cut to 7
// digits before a custom format sees it, or the error in the later digits could show.
constexpr int kFloatCustomDigits = 7;

// A number as decimal digits: value = 0.d1 d2 d3 ... x 10^scale. No digits means zero.
struct Digits {
    // Most significant digit first, without leading zeros. Trailing zeros may be present:
    // FromInteger gives "1200" with scale 4 for 1200, and RoundDigits strips them to "12" with the
    // same scale.
    std::string digits;
    // A positive scale is the number of integer digits: 123.45 is "12345" with scale 3. 0.5 has
    // scale 0 and 0.05 has scale -1.
    int scale = 0;
    bool negative = false;
};

Digits FromInteger(long long value) {
    Digits number;
    number.negative = value < 0;
    // Through unsigned, so the most negative value has a magnitude too.
    unsigned long long magnitude = number.negative ? 0ull - static_cast<unsigned long long>(value)
                                                   : static_cast<unsigned long long>(value);
    // Zero keeps the empty digit string, which the formatters test to recognise it.
    if (magnitude != 0) {
        number.digits = std::to_string(magnitude);
        number.scale = static_cast<int>(number.digits.size());
    }
    return number;
}

// Parses the output of std::to_chars in scientific form ("-1.2345e+05") into digits.
Digits FromScientific(std::string_view text) {
    Digits number;
    std::size_t pos = 0;
    if (pos < text.size() && text[pos] == '-') {
        number.negative = true;
        ++pos;
    }
    for (; pos < text.size() && text[pos] != 'e'; ++pos)
        if (text[pos] != '.') number.digits += text[pos];
    int exponent = 0;
    if (pos < text.size()) {
        std::string_view exponentText = text.substr(pos + 1);
        // std::from_chars accepts a minus but not a plus, so without this step "+05" would fail to
        // parse and leave the exponent at 0.
        if (!exponentText.empty() && exponentText[0] == '+') exponentText.remove_prefix(1);
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    }
    // Scientific form has one digit before the point and Digits has none, hence the extra one:
    // "1.2345e+05" becomes "12345" with scale 6, which is 123450.
    number.scale = exponent + 1;
    // Leading and trailing zeros carry no information once the scale is known.
    std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) return Digits{{}, 0, number.negative};
    number.digits.erase(0, first);
    number.scale -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    return number;
}

// The shortest digits that read back as the same double.
Digits ShortestDigits(double value) {
    std::array<char, 64> buffer{};
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    return FromScientific(
        std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

// The shortest digits that read back as the same float.
Digits ShortestDigits(float value) {
    std::array<char, 64> buffer{};
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific);
    return FromScientific(
        std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

// value rounded to `significant` digits.
Digits SignificantDigits(double value, int significant) {
    std::array<char, 64> buffer{};
    // The precision counts the digits after the point, and scientific form has one in front of it,
    // so 15 significant digits ask for 14.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::scientific, significant - 1);
    return FromScientific(
        std::string_view(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())));
}

// Every digit of the double's exact binary value (all doubles have a finite decimal expansion).
Digits ExactDigits(double value) {
    // 309 integer digits, the point and at most 1074 fractional digits.
    std::string buffer(1500, '\0');
    // Value must be finite, since infinity would be written without the point searched for below.
    // The longest text is a sign, 309 integer digits, the point and 1080 decimals, 1391
    // characters, which fits the buffer.
    auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 1080);
    buffer.resize(static_cast<std::size_t>(result.ptr - buffer.data()));
    Digits number;
    std::size_t pos = 0;
    if (buffer[0] == '-') {
        number.negative = true;
        pos = 1;
    }
    std::size_t point = buffer.find('.');
    number.digits = buffer.substr(pos, point - pos) + buffer.substr(point + 1);
    number.scale = static_cast<int>(point - pos);
    std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) return Digits{{}, 0, number.negative};
    number.digits.erase(0, first);
    // Each leading zero dropped moves the point one place: 0.05 starts as "005..." with scale 1,
    // loses two zeros and ends with scale -1.
    number.scale -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
    return number;
}

// Keeps the first `pos` digits, rounding half away from zero on the next one; drops trailing zeros.
void RoundDigits(Digits& number, int pos) {
    std::string& digits = number.digits;
    int count = static_cast<int>(digits.size());
    // After clamping, i == pos tells whether pos was in range. A negative pos means the deciding
    // digit is a zero ahead of the first stored one, so 0.06 without decimals (scale -1, pos -1)
    // drops to zero, while 0.5 (pos 0) looks at its 5 and rounds up to 1.
    int i = std::clamp(pos, 0, count);
    if (i == pos && i < count && digits[static_cast<std::size_t>(i)] >= '5') {
        // A 9 that takes the carry turns into 0, and trailing zeros are not stored, so such digits
        // are just cut off. The carry lands on the first digit that is not 9.
        while (i > 0 && digits[static_cast<std::size_t>(i - 1)] == '9')
            --i;
        if (i > 0) {
            ++digits[static_cast<std::size_t>(i - 1)];
        } else {
            // The carry ran past the first digit, so the number gains a place: 9.96 to one decimal
            // is "996" with scale 1 and becomes "1" with scale 2, which is 10.
            ++number.scale;
            digits[0] = '1';
            i = 1;
        }
    } else {
        while (i > 0 && digits[static_cast<std::size_t>(i - 1)] == '0')
            --i;
    }
    digits.resize(static_cast<std::size_t>(i));
    if (digits.empty()) {
        number.scale = 0;
        number.negative = false; // nobody wants to read "-0"
    }
}

// Start of the section for positive (0), negative (1) or zero (2) values; 0 when that section is
// missing or empty.
std::size_t FindSection(std::string_view format, int section) {
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < format.size()) {
        char ch = format[src++];
        // Quoted and escaped characters are stepped over so that a ';' among them does not split
        // the format. A quote that is never closed runs to the end of the format.
        if (ch == '\'' || ch == '"') {
            while (src < format.size() && format[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < format.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // An empty section counts as absent: with "0;;zero" a negative value falls back to the
            // first section and gets its minus sign there.
            if (src < format.size() && format[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// The custom-format engine. Positions are counted as in .NET: digPos is the place value (1 = units)
// of the next digit, adjust how many more integer digits the number has than the format has places.
std::string FormatCustomDigits(Digits number, std::string_view format) {
    // The section is chosen from the value before rounding. The loop below may change it once
    // rounding has shown the result to be zero.
    std::size_t section = FindSection(format, number.digits.empty() ? 2 : (number.negative ? 1 : 0));
    int digitCount = 0;
    int decimalPos = -1;
    int firstDigit = INT_MAX;
    int lastDigit = 0;
    bool thousandSeps = false;
    // A second pass happens when rounding leaves no digits and the zero section differs from the
    // current one. The digits are then empty, so that pass cannot round again and reaches the
    // break.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = INT_MAX;
        lastDigit = 0;
        thousandSeps = false;
        int scaleAdjust = 0;
        int thousandPos = -1;
        int thousandCount = 0;
        std::size_t src = section;
        while (src < format.size() && format[src] != ';') {
            char ch = format[src++];
            switch (ch) {
            case '#':
                ++digitCount;
                break;
            case '0':
                // firstDigit is the index of the first '0' among the placeholders and lastDigit
                // the index just past the last one. Between them a '#' behaves like a '0'.
                if (firstDigit == INT_MAX) firstDigit = digitCount;
                ++digitCount;
                lastDigit = digitCount;
                break;
            case '.':
                if (decimalPos < 0) decimalPos = digitCount;
                break;
            case ',':
                // A comma counts only after a placeholder and before the point. Commas at the same
                // position add up as divisors, while a new position proves that the earlier comma
                // stood between placeholders and so asks for grouping. "0,,." therefore divides by
                // a million.
                if (digitCount > 0 && decimalPos < 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == digitCount) {
                            ++thousandCount;
                            break;
                        }
                        thousandSeps = true;
                    }
                    thousandPos = digitCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                scaleAdjust += 2;
                break;
            case '\'':
            case '"':
                while (src < format.size() && format[src] != ch)
                    ++src;
                if (src < format.size()) ++src;
                break;
            case '\\':
                if (src < format.size()) ++src;
                break;
            case 'E':
            case 'e':
                if ((src < format.size() && format[src] == '0') ||
                    (src + 1 < format.size() && (format[src] == '+' || format[src] == '-') &&
                     format[src + 1] == '0'))
                    throw std::invalid_argument("NumberFormat: exponent formats are not supported: \"" +
                                                std::string(format) + "\"");
                break;
            default:
                break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // Commas right before the decimal point divide by a thousand each instead of grouping.
            if (thousandPos == decimalPos)
                scaleAdjust -= thousandCount * 3;
            else
                thousandSeps = true;
        }
        if (!number.digits.empty()) {
            number.scale += scaleAdjust;
            // Keeps the integer digits plus one digit for each placeholder after the point. For
            // 1234.567 in "0.00" that is 4 + 3 - 1 = 6 digits, giving "123457" and later
            // "1234.57". Scaling has to come first, because '%' and dividing commas move the place
            // where rounding happens.
            RoundDigits(number, number.scale + digitCount - decimalPos);
            if (number.digits.empty()) {
                // Rounded to zero: the zero section, if there is one, takes over.
                std::size_t zeroSection = FindSection(format, 2);
                if (zeroSection != section) {
                    section = zeroSection;
                    continue;
                }
            }
        } else {
            number.negative = false;
            number.scale = 0;
        }
        break;
    }

    // From here both are place values relative to the point: firstDigit is the least number of
    // integer digits, and lastDigit is minus the least number of decimals. "00.0#" gives 2 and -1,
    // so 5 is written "05.0".
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    // Output starts at the larger of the number's integer digits and the format's integer places.
    // A positive adjust means digits without a place of their own, a negative one means places
    // without a digit.
    int digPos = std::max(number.scale, decimalPos);
    int adjust = number.scale - decimalPos;

    // Place values after which a group separator goes, smallest first: 3, 6, 9, ...
    std::vector<int> separatorPlaces;
    if (thousandSeps) {
        // The integer digits the number really has, without the unused places. Taking the maximum
        // with firstDigit also groups padding zeros: 5 in "0,000" becomes "0,005", while 45 in
        // "#,##0" gets no separator.
        int totalDigits = digPos + std::min(adjust, 0);
        int numDigits = std::max(firstDigit, totalDigits);
        for (int place = 3; numDigits > place; place += 3)
            separatorPlaces.push_back(place);
    }
    int separatorIndex = static_cast<int>(separatorPlaces.size()) - 1;

    const std::string& digits = number.digits;
    std::size_t cur = 0;
    std::string out;
    // The minus is added only in the first section; a negative section of its own is expected to
    // show the sign itself, as "0;(0)" does by writing -5 as "(5)". Scale 0 is left to the end of
    // the function.
    if (number.negative && section == 0 && number.scale != 0) out += '-';
    // Must run after a digit is written and before digPos is lowered, because it compares the
    // place just filled. For 1234567 in "#,##0" the places are 3 and 6, so commas follow the
    // digits at places 7 and 4: "1,234,567".
    auto separateGroup = [&] {
        if (thousandSeps && digPos > 1 && separatorIndex >= 0 &&
            digPos == separatorPlaces[static_cast<std::size_t>(separatorIndex)] + 1) {
            out += ',';
            --separatorIndex;
        }
    };
    bool decimalWritten = false;
    std::size_t src = section;
    while (src < format.size() && format[src] != ';') {
        char ch = format[src++];
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // More integer digits than places: the extra ones all go at the first place.
            while (adjust > 0) {
                // The digits can run out before the places do, since rounding stripped trailing
                // zeros: 12000 is stored as "12" and gets its zeros back here.
                out += cur < digits.size() ? digits[cur++] : '0';
                separateGroup();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
        case '#':
        case '0': {
            char digit = '\0';
            // The number has no digit for this place. It becomes a zero if a '0' placeholder
            // stands here or earlier, otherwise nothing. The same branch writes the zeros after
            // the point in 0.05, where adjust starts at -2 for "0.00".
            if (adjust < 0) {
                ++adjust;
                digit = digPos <= firstDigit ? '0' : '\0';
            } else {
                // Once the digits are used up, zeros continue only as far as the last '0'
                // placeholder: 5 in "0.0#" is "5.0", not "5.00".
                digit = cur < digits.size() ? digits[cur++] : (digPos > lastDigit ? '0' : '\0');
            }
            if (digit != '\0') {
                out += digit;
                separateGroup();
            }
            --digPos;
            break;
        }
        case '.':
            // The point is written once, after the units place, and only if a decimal is required
            // or digits are left for it: "0.##" writes 5 as "5", without a dangling point.
            if (digPos != 0 || decimalWritten) break;
            if (lastDigit < 0 || (decimalPos < digitCount && cur < digits.size())) {
                out += '.';
                decimalWritten = true;
            }
            break;
        case ',':
            break;
        case '\'':
        case '"':
            while (src < format.size() && format[src] != ch)
                out += format[src++];
            if (src < format.size()) ++src;
            break;
        case '\\':
            if (src < format.size()) out += format[src++];
            break;
        default:
            out += ch;
            break;
        }
    }
    // Values such as -0.5 have scale 0 and get their sign here, once it is known that any text was
    // produced: ".0" gives "-.5".
    if (number.negative && section == 0 && number.scale == 0 && !out.empty())
        out.insert(out.begin(), '-'); // a character: GCC 12 -O3 warns falsely (-Wrestrict) on "-"
    return out;
}

// "N<decimals>" of sv-SE from digits already rounded to `decimals` places.
std::string FormatSwedishNumber(const Digits& number, int decimals) {
    std::string integer =
        number.scale > 0 ? number.digits.substr(0, static_cast<std::size_t>(number.scale)) : "";
    // Puts back trailing zeros that rounding removed, so "12" with scale 4 becomes "1200".
    if (integer.size() < static_cast<std::size_t>(std::max(number.scale, 0)))
        integer.append(static_cast<std::size_t>(number.scale) - integer.size(), '0');
    // Not = "0": GCC 12 at -O3 warns falsely (-Wrestrict) on that.
    if (integer.empty()) integer.assign(1, '0');
    std::string out;
    if (number.negative && !number.digits.empty()) out += '-';
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // The count of digits still to come decides the separator, so groups are measured from the
        // right: 1234567 splits with 6 and then 3 digits left.
        if (i > 0 && (integer.size() - i) % 3 == 0) out += kGroupSeparator;
        out += integer[i];
    }
    if (decimals > 0) {
        out += kSwedishDecimalSeparator;
        for (int place = 0; place < decimals; ++place) {
            // The index is negative for the zeros between the point and the first digit: 0.05 with
            // two decimals has scale -1, so place 0 gives '0' and place 1 gives '5'. Places past
            // the last digit are zeros too.
            int index = number.scale + place;
            bool present = index >= 0 && static_cast<std::size_t>(index) < number.digits.size();
            out += present ? number.digits[static_cast<std::size_t>(index)] : '0';
        }
    }
    return out;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// .NET's general format: plain digits, or d.dddE+xx when the exponent reaches `pretty` digits (or the
// digit count, if larger) or falls below -4.
std::string FormatGeneral(const Digits& number, int pretty) {
    if (number.digits.empty()) return "0";
    int maxDigits = std::max(static_cast<int>(number.digits.size()), pretty);
    // 1E+15 is "1" with scale 16, above 15, so it takes the exponent form, while 16777216 as a
    // float has eight digits and scale 8 and stays plain. 0.0001 has scale -3 and is still written
    // out.
    bool scientific = number.scale > maxDigits || number.scale < -3;
    int digPos = scientific ? 1 : number.scale;
    std::string out = number.negative ? "-" : "";
    std::size_t cur = 0;
    if (digPos > 0) {
        for (; digPos > 0; --digPos)
            out += cur < number.digits.size() ? number.digits[cur++] : '0';
    } else {
        out += '0';
    }
    if (cur < number.digits.size() || digPos < 0) {
        out += '.';
        // Writes the zeros between the point and the first digit; 0.0001 starts with digPos -3 and
        // gets three of them before its "1".
        for (; digPos < 0; ++digPos)
            out += '0';
        out.append(number.digits, cur);
    }
    if (scientific) {
        int exponent = number.scale - 1;
        out += exponent < 0 ? "E-" : "E+";
        std::string exponentDigits = std::to_string(std::abs(exponent));
        if (exponentDigits.size() < 2) out += '0';
        out += exponentDigits;
    }
    return out;
}

// A standard format is one letter and an optional precision of up to 9 digits ("N0", "D2", "G").
bool ParseStandardFormat(std::string_view format, char& letter, int& precision) {
    if (format.empty() || !((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z')))
        return false;
    // At most nine digits follow the letter, so the precision below cannot overflow an int.
    if (format.size() > 10) return false;
    precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char c : format.substr(1)) {
            // Any other character makes the whole text a custom format. The caller must then
            // ignore precision, which may already hold part of a number.
            if (c < '0' || c > '9') return false;
            precision = precision * 10 + (c - '0');
        }
    }
    letter = static_cast<char>(format[0] & ~0x20); // upper case
    return true;
}

[[noreturn]] void Unsupported(std::string_view format, std::string_view what) {
    throw std::invalid_argument("NumberFormat: unsupported format \"" + std::string(format) + "\" for " +
                                std::string(what));
}

// Digits of value rounded half away from zero to `decimals` places.
Digits RoundedExact(double value, int decimals) {
    Digits number = ExactDigits(value);
    RoundDigits(number, number.scale + decimals);
    return number;
}

constexpr int kSwedishDefaultDecimals = 2;
// Without this limit a format such as "D999999999" would ask for a text of that many digits.
constexpr int kMaxPrecision = 99;

std::string FormatInteger(long long value, std::string_view format) {
    if (format.empty()) return std::to_string(value);
    char letter = 0;
    int precision = -1;
    if (!ParseStandardFormat(format, letter, precision)) return Custom(value, format);
    if (precision > kMaxPrecision) Unsupported(format, "a precision above 99");
    switch (letter) {
    case 'N':
        return FormatSwedishNumber(FromInteger(value), precision < 0 ? kSwedishDefaultDecimals : precision);
    case 'D': {
        Digits number = FromInteger(value);
        std::string digits = number.digits.empty() ? "0" : number.digits;
        // The padding goes into the digits before the sign is added, so -5 in "D3" is "-005".
        if (precision > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
        return (number.negative ? "-" : "") + digits;
    }
    case 'G':
        if (precision <= 0) return std::to_string(value);
        break;
    default:
        break;
    }
    Unsupported(format, "a whole number");
}

template <typename F> std::string FormatFloating(F value, std::string_view format) {
    // NaN and infinities have to leave here, because the digit functions below expect text made of
    // digits.
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    if (format.empty()) return Default(value);
    char letter = 0;
    int precision = -1;
    if (!ParseStandardFormat(format, letter, precision)) {
        int significant = std::is_same_v<F, float> ? kFloatCustomDigits : kDoubleCustomDigits;
        return FormatCustomDigits(SignificantDigits(static_cast<double>(value), significant), format);
    }
    if (precision > kMaxPrecision) Unsupported(format, "a precision above 99");
    if (letter == 'N') {
        int decimals = precision < 0 ? kSwedishDefaultDecimals : precision;
        // N works from the exact binary value: 2.675 is stored slightly below that, so "N2" gives
        // "2,67". The custom format "0.00" first cuts it to 15 digits, sees 2.675 and gives
        // "2.68".
        return FormatSwedishNumber(RoundedExact(static_cast<double>(value), decimals), decimals);
    }
    if ((letter == 'G' || letter == 'R') && precision <= 0) return Default(value);
    Unsupported(format, "a fractional number");
}

std::size_t CodePointCount(std::string_view text) {
    // Counts the bytes that do not continue a UTF-8 character. The group separator takes two bytes
    // but one column, so counting bytes would pad grouped numbers too little.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

[[noreturn]] void BadComposite(std::string_view format, std::size_t pos, std::string_view problem) {
    throw std::invalid_argument("NumberFormat::Composite: " + std::string(problem) + " at position " +
                                std::to_string(pos) + " in \"" + std::string(format) + "\"");
}

} // namespace

std::string N0(long long value) {
    return FormatSwedishNumber(FromInteger(value), 0);
}

std::string N0(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    double rounded = std::round(value); // half away from zero, exact on the binary value
    // Also catches the negative zero that std::round returns for -0.4, which would otherwise reach
    // the digit step as a number without a real first digit.
    if (rounded == 0.0) return "0";
    std::array<char, 400> buffer{};
    // The absolute value keeps the sign out of the buffer, since Digits stores it separately. The
    // largest double has 309 integer digits, which fit.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(rounded),
                                std::chars_format::fixed, 0);
    Digits number;
    number.negative = rounded < 0;
    number.digits.assign(buffer.data(), result.ptr);
    number.scale = static_cast<int>(number.digits.size());
    return FormatSwedishNumber(number, 0);
}

std::string Custom(long long value, std::string_view format) {
    return FormatCustomDigits(FromInteger(value), format);
}

std::string Custom(double value, std::string_view format) {
    if (!std::isfinite(value)) return NonFinite(value);
    return FormatCustomDigits(SignificantDigits(value, kDoubleCustomDigits), format);
}

std::string Clock(int minutes, int seconds) {
    return Custom(minutes, "00") + ":" + Custom(seconds, "00");
}

std::string Default(double value) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Negative zero compares equal to 0.0, so it is written "0" as well.
    if (value == 0.0) return "0";
    return FormatGeneral(ShortestDigits(value), 15);
}

std::string Default(float value) {
    if (!std::isfinite(value)) return NonFinite(static_cast<double>(value));
    if (value == 0.0f) return "0";
    return FormatGeneral(ShortestDigits(value), 7);
}

std::string Composite(std::string_view format, std::initializer_list<FormatArg> args) {
    std::string out;
    std::size_t pos = 0;
    const std::size_t size = format.size();
    while (pos < size) {
        char ch = format[pos];
        if (ch == '}') {
            if (pos + 1 < size && format[pos + 1] == '}') {
                out += '}';
                pos += 2;
                continue;
            }
            BadComposite(format, pos, "a '}' without its '{' (write \"}}\" for a brace)");
        }
        if (ch != '{') {
            out += ch;
            ++pos;
            continue;
        }
        if (pos + 1 < size && format[pos + 1] == '{') {
            out += '{';
            pos += 2;
            continue;
        }
        // Remembers the opening brace, so that errors about the item as a whole point at its start
        // rather than at the place where parsing stopped.
        std::size_t itemStart = pos++;
        auto skipSpaces = [&] {
            while (pos < size && format[pos] == ' ')
                ++pos;
        };
        if (pos >= size || format[pos] < '0' || format[pos] > '9')
            BadComposite(format, pos, "an argument index expected after '{'");
        std::size_t index = 0;
        while (pos < size && format[pos] >= '0' && format[pos] <= '9') {
            index = index * 10 + static_cast<std::size_t>(format[pos++] - '0');
            // Checked after every digit, so a long run of digits is rejected before it can
            // overflow.
            if (index >= 1000000) BadComposite(format, itemStart, "an argument index too large");
        }
        skipSpaces();
        long alignment = 0;
        if (pos < size && format[pos] == ',') {
            ++pos;
            skipSpaces();
            bool leftAlign = false;
            if (pos < size && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (pos >= size || format[pos] < '0' || format[pos] > '9')
                BadComposite(format, pos, "an alignment width expected after ','");
            while (pos < size && format[pos] >= '0' && format[pos] <= '9') {
                alignment = alignment * 10 + (format[pos++] - '0');
                if (alignment >= 1000000) BadComposite(format, itemStart, "an alignment too large");
            }
            if (leftAlign) alignment = -alignment;
            skipSpaces();
        }
        std::string_view itemFormat;
        if (pos < size && format[pos] == ':') {
            std::size_t formatStart = ++pos;
            // The format ends at the first '}', so a brace cannot be part of it, not even inside
            // quotes or doubled. An empty format, as in "{0:}", acts like none at all.
            while (pos < size && format[pos] != '}') {
                if (format[pos] == '{') BadComposite(format, pos, "a '{' inside a format item");
                ++pos;
            }
            itemFormat = format.substr(formatStart, pos - formatStart);
        }
        // The end of the text has to be tested before the next line reads format[pos].
        if (pos >= size) BadComposite(format, itemStart, "a format item without its closing '}'");
        if (format[pos] != '}') BadComposite(format, pos, "an unexpected character in a format item");
        ++pos;
        if (index >= args.size())
            BadComposite(format, itemStart,
                         "argument index " + std::to_string(index) + " out of range (" +
                             std::to_string(args.size()) + " given)");

        const FormatArg& arg = *(args.begin() + index);
        std::string text = std::visit(
            [&](const auto& value) -> std::string {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, long long>)
                    return FormatInteger(value, itemFormat);
                else if constexpr (std::is_same_v<T, std::string>)
                    return value;
                else
                    return FormatFloating(value, itemFormat);
            },
            arg.value);
        std::size_t width = static_cast<std::size_t>(std::labs(alignment));
        std::size_t length = CodePointCount(text);
        // The alignment is a minimum width and longer text is never cut. "{0,8:N0}" with 1234 has
        // five characters and gets three spaces in front; a negative alignment puts them behind.
        if (length < width) {
            std::string padding(width - length, ' ');
            text = alignment < 0 ? text + padding : padding + text;
        }
        out += text;
    }
    return out;
}

} // namespace NumberFormat
