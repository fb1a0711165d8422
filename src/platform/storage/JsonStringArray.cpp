/*
 * Converts between a list of strings and its JSON text. Writing builds a JSON array and dumps it;
 * reading feeds the text to an event handler that collects strings and returns false at the first
 * thing that does not belong, which ends the parse. The handler leaves its reason in `fault`, and
 * Read turns that into the exception.
 */
#include "platform/storage/JsonStringArray.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

// Takes the strings of a flat array and stops at anything else, so no nested value is ever built.
class FlatArrayReader : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::string> items;
    std::string fault;

    bool null() override { return Refuse("null"); }
    bool boolean(bool) override { return Refuse("a boolean"); }
    bool number_integer(number_integer_t) override { return Refuse("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Refuse("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Refuse("a number"); }
    bool string(string_t& value) override {
        // Depth 0 means a bare string such as "a" as the whole text.
        if (depth_ != 1) {
            return Refuse("a string outside the array");
        }
        items.push_back(std::move(value));
        return true;
    }
    bool binary(binary_t&) override { return Refuse("binary data"); }
    bool start_object(std::size_t) override { return Refuse("an object"); }
    // The refusal in start_object already ends the parse; these two exist because the interface
    // demands them.
    bool key(string_t&) override { return Refuse("an object"); }
    bool end_object() override { return Refuse("an object"); }
    bool start_array(std::size_t) override {
        // For ["a",["b"]] the first bracket raises the depth to 1 and "a" is stored; the second
        // bracket finds depth 1 and is refused.
        if (depth_ != 0 || started_) {
            return Refuse("a nested array");
        }
        ++depth_;
        started_ = true;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override {
        fault = "not valid JSON at byte " + std::to_string(position) + " (" + error.what() + ")";
        return false;
    }
    // `started_` tells a finished array from one that never began, as the depth is 0 in both
    // cases.
    bool complete() const { return started_ && depth_ == 0; }

private:
    bool Refuse(const char* what) {
        fault = std::string("expected an array of strings, found ") + what;
        return false;
    }
    int depth_ = 0;
    bool started_ = false;
};

} // namespace

std::string JsonStringArray::Write(const std::vector<std::string>& items) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& item : items) {
        array.push_back(item);
    }
    // No indentation, and non-ASCII text stays UTF-8 instead of becoming escapes. The default
    // error handler would throw on invalid UTF-8.
    return array.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::vector<std::string> JsonStringArray::Read(std::string_view text) {
    FlatArrayReader reader;
    // The parser is strict by default, so text after the closing bracket is a parse error too.
    bool parsed = nlohmann::json::sax_parse(text, &reader);
    if (!parsed || !reader.complete()) {
        throw std::invalid_argument(reader.fault.empty() ? "expected an array of strings" : reader.fault);
    }
    return std::move(reader.items);
}
