#include "platform/storage/JsonStringArray.h"

#include <gtest/gtest.h>

namespace {

TEST(JsonStringArrayTest, ArraysRoundTrip) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"toyota_carina"}, {"a\"b", "back\\slash", "line\nbreak", "\xe8\xb1\x86", ""}};
    for (const auto& items : cases) {
        EXPECT_EQ(JsonStringArray::Read(JsonStringArray::Write(items)), items);
    }
    EXPECT_EQ(JsonStringArray::Write({"toyota_carina", "kinu_hatch"}), R"(["toyota_carina","kinu_hatch"])");
    EXPECT_EQ(JsonStringArray::Read(" [ \"x\" ,\"y\" ] "), (std::vector<std::string>{"x", "y"}));
}

TEST(JsonStringArrayTest, AnythingButAFlatArrayOfStringsIsRefused) {
    for (const char* text : {"", "[", "[\"a\",]", "\"a\"", "{}", "[1]", "[null]", "[[\"a\"]]",
                             "[\"a\"] [\"b\"]", "[{\"a\":1}]", "[true]"}) {
        EXPECT_THROW(JsonStringArray::Read(text), std::invalid_argument) << text;
    }
    std::string deep(100000, '[');
    EXPECT_THROW(JsonStringArray::Read(deep), std::invalid_argument);
}

TEST(JsonStringArrayTest, InvalidUtf8IsReplacedRatherThanLost) {
    auto items = JsonStringArray::Read(JsonStringArray::Write({"ok", "bad\xff"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], "ok");
    EXPECT_EQ(items[1], "bad\xef\xbf\xbd");
}

} // namespace
