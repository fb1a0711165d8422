// Checks the content the progress store is given: the car catalogue, the mission title table, the text keys
// the game's sources ask for, and the rooms of the upgrade table.

#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "content/TextAssets.h"
#include "content/office/TrackPreviewTable.h"
#include "content/VehicleCatalogue.h"
#include "platform/core/BuildInfo.h"
#include "platform/storage/XmlDocument.h"
#include "state/TextKeeper.h"

namespace {

// Parsed on first use and kept for the rest of the run, because ExpectTextInEveryLanguage queries
// it once for each key and language.
const XmlDocument& Localization() {
    static const XmlDocument document =
        XmlDocument::Parse(TextAssets::Load("localization.xml"), "localization.xml");
    return document;
}

// Shares one parsed copy of the upgrade table between Int and the room test, in the same way as
// Localization.
const XmlDocument& Upgrades() {
    static const XmlDocument document = XmlDocument::Parse(TextAssets::Load("upgrades.xml"), "upgrades.xml");
    return document;
}

// Fails for every language that lacks a non-empty text for `key`.
void ExpectTextInEveryLanguage(const std::string& key, const std::string& where) {
    // The key is spliced into the node path, so "REPORT_OK" in "en" is looked up as
    // /language/en/REPORT_OK. An absent text and an empty one both fail, and EXPECT rather than
    // ASSERT lets one run report all the languages that lack it.
    for (const char* lang : TextKeeper::langList) {
        auto text =
            Localization().SelectSingleNode("/language/" + std::string(lang) + "/" + key).Attribute("text");
        EXPECT_TRUE(text && !text->empty()) << where << ": key " << key << " has no text in " << lang;
    }
}

// Words of `letters` joined by single underscores ("toyota_carina", "MISSION_TITLE_ONEWAY_GRASS").
bool IsSnakeCase(const std::string& name, char first, char last) {
    // Starting at false makes a leading underscore fail the same test as a doubled one.
    bool previousLetter = false;
    for (char c : name) {
        bool letter = c >= first && c <= last;
        // An underscore passes only straight after a letter: "a_b" is accepted, while "_a" and
        // "a__b" are refused. Digits and letters of the other case are refused too.
        if (!letter && (c != '_' || !previousLetter)) {
            return false;
        }
        previousLetter = letter;
    }
    // False for a name that ends in an underscore and for an empty name.
    return previousLetter;
}

// Every key given as a string literal to GetLocalizationValue or GetLocalizationValueByLanguage in `source`.
std::vector<std::string> LiteralKeys(const std::string& source) {
    std::vector<std::string> keys;
    const std::string call = "GetLocalizationValue";
    // The search text is also the beginning of GetLocalizationValueByLanguage, so one search finds
    // both calls. Going on from at + 1 moves past the match just handled.
    for (std::size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
        std::size_t open = source.find('(', at);
        std::size_t close = source.find(')', open);
        // With no bracket left after this match there can be none after a later one, so the scan
        // stops instead of skipping ahead.
        if (open == std::string::npos || close == std::string::npos) {
            break;
        }
        std::string arguments = source.substr(open + 1, close - open - 1);
        // The key is the last argument; it counts only when it is a literal.
        std::size_t comma = arguments.rfind(',');
        // For the arguments "en", "THIS_LANGUAGE" the text after the last comma is taken, still
        // with its leading space. Without a comma the whole argument text is the key.
        std::string key = arguments.substr(comma == std::string::npos ? 0 : comma + 1);
        // If the argument is nothing but blanks, find_first_not_of gives npos and this erase
        // empties the string. The next line then computes npos + 1, which wraps to 0 and is
        // harmless on an empty string.
        key.erase(0, key.find_first_not_of(" \t\n"));
        key.erase(key.find_last_not_of(" \t\n") + 1);
        // The size check keeps a lone quote from counting as both the opening and the closing one.
        // A variable such as key has no quotes and is passed over.
        if (key.size() >= 2 && key.front() == '"' && key.back() == '"') {
            keys.push_back(key.substr(1, key.size() - 2));
        }
    }
    return keys;
}

// Reads a whole-number attribute from the upgrade table. No value means the attribute is absent or
// is not entirely a number, which lets callers use the result both as a value and as a test that
// the level exists.
std::optional<int> Int(const std::string& path, const char* attribute) {
    auto text = Upgrades().SelectSingleNode(path).Attribute(attribute);
    if (!text) {
        return std::nullopt;
    }
    try {
        std::size_t used = 0;
        int value = std::stoi(*text, &used);
        // stoi stops at the first character it cannot use, so "12a" would give 12 with used at 2.
        // Comparing with the full length of 3 rejects it.
        return used == text->size() ? std::optional<int>(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

TEST(ContentTablesTest, TheCatalogueHoldsTheEightCarsWithinTheGamesRanges) {
    auto cars = VehicleCatalogue::Cars();
    std::vector<std::string> ids;
    for (const auto& car : cars) {
        ids.push_back(car.id);
        EXPECT_TRUE(IsSnakeCase(car.id, 'a', 'z')) << car.id;
        for (int value : {car.speed, car.acceleration, car.control}) {
            EXPECT_GE(value, 1) << car.id;
            EXPECT_LE(value, 10) << car.id;
        }
        EXPECT_GE(car.weight, 1) << car.id;
        EXPECT_LE(car.weight, 20) << car.id;
        EXPECT_GE(car.garageReq, 1) << car.id;
        EXPECT_LE(car.garageReq, 6) << car.id;
        ExpectTextInEveryLanguage(car.id, "car name");
    }
    // Compares the order as well as the names, so moving a car within the catalogue fails here
    // just as adding or removing one does.
    EXPECT_EQ(ids, (std::vector<std::string>{"toyota_carina", "kinu_hatch", "momen_coupe", "yuba_wagon",
                                             "okara_roadster", "natto_rally", "miso_gt", "shoyu_turbo"}));
    // min_element returns the first of several equal cars, so a tie for the lowest cost would go
    // unnoticed here; the count below demands that exactly one car has that cost.
    auto cheapest =
        std::min_element(cars.begin(), cars.end(), [](auto& a, auto& b) { return a.cost < b.cost; });
    EXPECT_EQ(cheapest->id, "toyota_carina");
    EXPECT_EQ(std::count_if(cars.begin(), cars.end(), [&](auto& c) { return c.cost == cheapest->cost; }), 1);

    // Every garage level the table sells opens a car and no car needs a level the table lacks.
    for (int level = 2; Int("/upgrade/garage/level" + std::to_string(level), "cost"); ++level) {
        int opened = 0;
        for (const auto& car : cars) {
            if (car.garageReq == level) {
                ++opened;
            }
        }
        EXPECT_GT(opened, 0) << "garage level " << level << " opens no car";
    }
    for (const auto& car : cars) {
        EXPECT_TRUE(Int("/upgrade/garage/level" + std::to_string(car.garageReq), "cost")) << car.id;
        // A car of a bigger garage costs more than every car of a smaller one.
        for (const auto& other : cars) {
            // Only strictly smaller garages are compared, so cars that need the same level may be
            // priced in any order.
            if (other.garageReq < car.garageReq) {
                EXPECT_GT(car.cost, other.cost) << car.id << " against " << other.id;
            }
        }
    }
}

TEST(ContentTablesTest, EveryMissionKindHasOneTitleInEveryLanguage) {
    auto entries = TrackPreviewTable::Entries();
    // The loop at the end of this test requires 12 combinations, four kinds of road in three
    // biomes. The other three entries only have to be distinct and have a proper title.
    EXPECT_EQ(entries.size(), 15u);
    std::set<std::tuple<RoadType, Biome, bool, bool>> kinds;
    for (const auto& entry : entries) {
        // emplace reports false when the same combination is already in the set, so two titles for
        // one kind of mission fail here.
        EXPECT_TRUE(kinds.emplace(entry.roadType, entry.biome, entry.obstacle, entry.traffic).second)
            << entry.Title;
        EXPECT_TRUE(IsSnakeCase(entry.Title, 'A', 'Z')) << entry.Title;
        ExpectTextInEveryLanguage(entry.Title, "mission title");
    }
    // The kinds of road the mission templates make: two-way plain, with obstacles or with traffic, and
    // one-way.
    for (Biome biome : {Biome::Grass, Biome::Desert, Biome::Winter}) {
        for (auto kind :
             {std::tuple{RoadType::TwoWay, false, false}, std::tuple{RoadType::TwoWay, true, false},
              std::tuple{RoadType::TwoWay, false, true}, std::tuple{RoadType::OneWay, false, false}}) {
            EXPECT_TRUE(kinds.count({std::get<0>(kind), biome, std::get<1>(kind), std::get<2>(kind)}));
        }
    }
}

TEST(ContentTablesTest, EveryKeyNamedInTheSourcesHasAText) {
    // The scanner is tried on known text first: a call with one argument, a call with the language
    // in front, and a call with variables, which must give nothing. A scanner that found too
    // little would otherwise let the walk over the sources pass.
    EXPECT_EQ(LiteralKeys("TextKeeper::GetLocalizationValue(\"REPORT_OK\")"),
              std::vector<std::string>{"REPORT_OK"});
    EXPECT_EQ(LiteralKeys("GetLocalizationValueByLanguage(\"en\", \"THIS_LANGUAGE\")"),
              std::vector<std::string>{"THIS_LANGUAGE"});
    EXPECT_TRUE(LiteralKeys("GetLocalizationValueByLanguage(name, key)").empty());
    int found = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(std::filesystem::path(BuildInfo::sourceDir) / "src")) {
        if (!entry.is_regular_file() ||
            (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")) {
            continue;
        }
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        for (const std::string& key : LiteralKeys(text.str())) {
            ++found;
            // The file name goes into the failure message, so a missing text can be traced to the
            // source that asks for it.
            ExpectTextInEveryLanguage(key, entry.path().filename().string());
        }
    }
    SUCCEED() << found << " literal keys checked";
}

TEST(ContentTablesTest, EveryRoomHasSixLevelsWithItsValues) {
    struct Room {
        const char* name;
        std::vector<const char*> attributes;
    };
    const Room rooms[] = {{"office", {"cost", "req_lvl", "missions_quantity", "reward_bonus"}},
                          {"tofu", {"cost", "req_lvl", "prod_volume", "prod_time"}},
                          {"garage", {"cost", "req_lvl"}},
                          {"storage", {"cost", "req_lvl", "capacity"}}};
    for (const Room& room : rooms) {
        for (int level = 1; level <= 6; ++level) {
            std::string path = std::string("/upgrade/") + room.name + "/level" + std::to_string(level);
            for (const char* attribute : room.attributes) {
                EXPECT_TRUE(Int(path, attribute)) << path << " " << attribute;
            }
        }
        // Level 7 must be absent, so a table that grows past six levels fails until the loop above
        // is extended to cover it.
        EXPECT_FALSE(Upgrades().SelectSingleNode(std::string("/upgrade/") + room.name + "/level7"))
            << room.name;
    }
    // A first start holds 4 tofu, which the first storage level must take.
    EXPECT_GE(Int("/upgrade/storage/level1", "capacity").value_or(0), 4);
}

} // namespace
