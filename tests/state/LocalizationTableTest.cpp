// Checks the two text tables the game ships: every language carries every text, and every room of the
// upgrade table climbs level by level with the values the office screens read.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Language blocks in the order of the language list of the localization store.
const std::vector<std::string> kLanguages = {"en",    "ru", "pl", "fr", "de", "cs", "id", "nl", "sk",
                                             "pt-br", "cn", "jp", "it", "kr", "si", "es", "tr", "ua"};

// Words the game replaces inside texts; a longer word comes before a word it starts with.
const std::vector<std::string> kPlaceholders = {"TOFU_QUANTITY", "TOFU_QUAN", "TOFU_TIME", "TOTAL_TOFU",
                                                "REQ_LVL",       "MIS_TIMER", "EXP_VALUE", "COIN_VALUE"};

std::filesystem::path AssetsDir() {
    // An unset variable and an empty one both give an empty path, which `SetUp` turns into a
    // failure before any file is opened.
    const char* dir = std::getenv("SOYROAD_ASSETS");
    return dir == nullptr ? std::filesystem::path() : std::filesystem::path(dir);
}

// How often each placeholder occurs in a text, so that a translation that lost or mangled one shows up.
std::map<std::string, int> PlaceholderCounts(std::string text) {
    // `text` is a copy because found words are cut out of it. In "TOFU_QUANTITY TOFU_QUAN" the
    // longer word is counted and removed first, giving one of each; in the other order TOFU_QUAN
    // would be counted twice. Words that don't occur get no entry, so two maps are equal only if
    // they hold the same words with the same counts.
    std::map<std::string, int> counts;
    for (const std::string& word : kPlaceholders) {
        for (auto at = text.find(word); at != std::string::npos; at = text.find(word)) {
            ++counts[word];
            text.erase(at, word.size());
        }
    }
    return counts;
}

// Child elements of a node, in document order (comments between them are skipped).
std::vector<pugi::xml_node> Elements(pugi::xml_node node) {
    // The nodes are handles into the document, so the `xml_document` must outlive the returned
    // list.
    std::vector<pugi::xml_node> elements;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) {
            elements.push_back(child);
        }
    }
    return elements;
}

bool ParsesAsInt(const char* text, int& value) {
    // The whole text must be a number: "12" passes, while "", "+5", " 5", "12a" and a number too
    // large for an int fail. On failure `value` is not to be relied on; for "12a" it has already
    // become 12.
    const char* end = text + std::char_traits<char>::length(text);
    auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && ptr != text;
}

class LocalizationTableTest : public ::testing::Test {
protected:
    // A fatal failure in `SetUp` keeps the test body from running, so `Load` can count on a
    // directory.
    void SetUp() override { ASSERT_FALSE(AssetsDir().empty()) << "SOYROAD_ASSETS is not set"; }

    // Returns nothing because `ASSERT_TRUE` needs a void function. It leaves only this function on
    // failure, so callers wrap it in `ASSERT_NO_FATAL_FAILURE` to stop as well.
    static void Load(pugi::xml_document& doc, const std::string& file) {
        const auto path = AssetsDir() / file;
        const pugi::xml_parse_result result = doc.load_file(path.c_str());
        ASSERT_TRUE(result) << path << ": " << result.description() << " at offset " << result.offset;
    }
};

TEST_F(LocalizationTableTest, EveryLanguageHoldsEveryListedKeyWithItsPlaceholders) {
    pugi::xml_document doc;
    ASSERT_NO_FATAL_FAILURE(Load(doc, "localization.xml"));
    const pugi::xml_node root = doc.document_element();
    ASSERT_STREQ(root.name(), "language");

    std::vector<std::string> codes;
    for (pugi::xml_node lang : Elements(root)) {
        codes.emplace_back(lang.name());
    }
    // Compares names, number and order at once, so a repeated or misplaced block fails too. It is
    // fatal because the loops below look each block up by its code.
    ASSERT_EQ(codes, kLanguages);

    // The English block is the reference every other language is compared with.
    std::map<std::string, std::string> english;
    for (pugi::xml_node entry : Elements(root.child("en"))) {
        // `emplace` keeps the first entry and reports false for a repeated key.
        EXPECT_TRUE(english.emplace(entry.name(), entry.attribute("text").value()).second)
            << "en: key " << entry.name() << " appears twice";
    }
    ASSERT_FALSE(english.empty());

    std::set<std::string> ownNames;
    for (const std::string& code : kLanguages) {
        SCOPED_TRACE("language " + code);
        std::set<std::string> keys;
        for (pugi::xml_node entry : Elements(root.child(code.c_str()))) {
            const std::string key = entry.name();
            EXPECT_TRUE(keys.insert(key).second) << "key " << key << " appears twice";
            const pugi::xml_attribute text = entry.attribute("text");
            EXPECT_TRUE(text) << "key " << key << " has no text attribute";
            // A missing attribute reads as an empty text, so it fails this check as well as the
            // one before.
            EXPECT_FALSE(std::string(text.value()).empty()) << "key " << key << " has an empty text";
            const auto reference = english.find(key);
            if (reference == english.end()) {
                ADD_FAILURE() << "key " << key << " is not in the English block";
                // Without an English text there is nothing to compare the placeholders with, and
                // `reference` must not be dereferenced.
                continue;
            }
            EXPECT_EQ(PlaceholderCounts(text.value()), PlaceholderCounts(reference->second))
                << "key " << key << ": \"" << text.value() << "\"";
        }
        // The loop above finds keys that English lacks; this one finds English keys the language
        // lacks. Together they make the key sets equal.
        for (const auto& [key, text] : english) {
            EXPECT_TRUE(keys.count(key)) << "key " << key << " is missing";
        }
        ownNames.insert(root.child(code.c_str()).child("THIS_LANGUAGE").attribute("text").value());
    }
    // The set drops repeats, so it reaches the number of languages only if all the names differ.
    EXPECT_EQ(ownNames.size(), kLanguages.size()) << "two languages share the same THIS_LANGUAGE name";

    std::ifstream listFile(AssetsDir() / "localization-keys.txt");
    ASSERT_TRUE(listFile) << "localization-keys.txt is missing";
    std::vector<std::string> listed;
    for (std::string line; std::getline(listFile, line);) {
        if (!line.empty()) {
            listed.push_back(line);
        }
    }
    EXPECT_FALSE(listed.empty());
    // Equal neighbours still count as sorted, so this check doesn't rule out a key listed twice.
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end())) << "localization-keys.txt is not sorted";
    // Looking in English alone is enough, since every other language has just been held to the
    // same keys.
    for (const std::string& key : listed) {
        EXPECT_TRUE(english.count(key)) << "listed key " << key << " has no text";
    }
}

TEST_F(LocalizationTableTest, EveryUpgradeRoomClimbsLevelByLevel) {
    struct Room {
        std::string name;
        std::vector<std::string> values;    // attributes besides cost and req_lvl
        std::vector<std::string> positives; // values the game divides by or counts with
    };
    // `positives` repeats the names that must be above zero. The garage has no values of its own,
    // so only its cost and required level are checked.
    const std::vector<Room> rooms = {
        {"office", {"missions_quantity", "reward_bonus"}, {"missions_quantity", "reward_bonus"}},
        {"tofu", {"prod_volume", "prod_time"}, {"prod_volume", "prod_time"}},
        {"garage", {}, {}},
        {"storage", {"capacity"}, {"capacity"}},
    };

    pugi::xml_document doc;
    ASSERT_NO_FATAL_FAILURE(Load(doc, "upgrades.xml"));
    const pugi::xml_node root = doc.document_element();
    ASSERT_STREQ(root.name(), "upgrade");

    for (const Room& room : rooms) {
        SCOPED_TRACE("room " + room.name);
        const pugi::xml_node node = root.child(room.name.c_str());
        ASSERT_TRUE(node) << "room is missing";

        int level = 0;
        // Starts below zero so that a first level costing 0 passes.
        int lastCost = -1;
        int lastReqLvl = 0;
        for (pugi::xml_node row : Elements(node)) {
            ++level;
            // A table with level1 and then level3 stops here, because the second row must be
            // called level2.
            ASSERT_EQ(std::string(row.name()), "level" + std::to_string(level))
                << "levels must run 1, 2, 3, ...";

            std::vector<std::string> attributes = {"cost", "req_lvl"};
            attributes.insert(attributes.end(), room.values.begin(), room.values.end());
            std::map<std::string, int> values;
            for (const std::string& attribute : attributes) {
                // Stays 0 when the attribute is missing, so a missing positive value also fails
                // the check for being above zero.
                int value = 0;
                EXPECT_TRUE(ParsesAsInt(row.attribute(attribute.c_str()).value(), value))
                    << row.name() << ": " << attribute << " is not an integer";
                values[attribute] = value;
            }
            for (const std::string& attribute : room.positives) {
                EXPECT_GT(values[attribute], 0) << row.name() << ": " << attribute;
            }
            // Equal costs in a row are allowed: 0, 500, 500 passes, while 500, 400 fails. The
            // required level follows the same rule but may never be below 1.
            EXPECT_GE(values["cost"], lastCost) << row.name() << ": cost went down";
            EXPECT_GE(values["req_lvl"], std::max(lastReqLvl, 1)) << row.name() << ": req_lvl went down";
            lastCost = values["cost"];
            lastReqLvl = values["req_lvl"];
        }
        // `level` now holds the number of rows; the first is the one a room starts with, and an
        // empty room ends at 0.
        EXPECT_GE(level, 2) << "a room needs at least one level to buy";
    }
}

} // namespace
