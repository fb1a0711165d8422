/*
 * Turns the program's arguments into LaunchOptions, or into one error message for the user. Parse
 * looks each flag up in one of two tables, for flags with a value and for plain switches, and the
 * small helpers above it convert and check the value texts. In the value handlers and ParseMission
 * an empty string means success and other text is the error to show. Rules about combinations of
 * flags are checked once all arguments are read. Parse does not touch the options kept for the
 * rest of the program; SetCurrent stores those separately.
 */
#include "platform/core/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <sstream>

#include "platform/services/CloudService.h"

namespace {
// Longest track a command-line mission may ask for, in road steps (the board's longest is 1700).
constexpr int kMaxTrackLength = 100000;
// Most tofu a command-line mission may ask for.
constexpr int kMaxTofu = 1000;

// Accepts the text only if all of it is one number that fits T. from_chars skips no blanks and
// takes no plus sign, so "12x", " 12" and "+12" all fail, as does a value too large for T. A minus
// sign fails for unsigned types, so "-1" is no seed.
template <class T> std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Takes an exact, case-sensitive name or its index and returns the index. With the names OneWay,
// TwoWay and FourWay, both "TwoWay" and "1" give 1, while "3" is out of range and gives nothing.
std::optional<int> ParseNamed(const std::string& text, const std::vector<std::string>& names) {
    for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i]) return static_cast<int>(i);
    auto number = ParseNumber<int>(text);
    if (number && *number >= 0 && *number < static_cast<int>(names.size())) return number;
    return std::nullopt;
}

std::optional<bool> ParseBool(const std::string& text) {
    if (text == "1" || text == "true" || text == "yes") return true;
    if (text == "0" || text == "false" || text == "no") return false;
    return std::nullopt;
}

// Keeps empty fields, so that a missing value shows up as a wrong field or count instead of
// shifting the others. Empty text gives no parts at all.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    // getline does not report an empty field after the last separator. For "1,2," the loop yields
    // "1" and "2", and this line adds the third, empty part.
    if (!text.empty() && text.back() == separator) parts.push_back("");
    return parts;
}

// Converts all seven fields first, then reports the first bad one in field order.
// "TwoWay,Desert,1200,20,2,1,0" becomes road 1, biome 1, length 1200, tofu 20, difficulty 2,
// obstacle on and traffic off. On an error out is left as it was.
std::string ParseMission(const std::string& text, MissionDefinition& out) {
    auto parts = Split(text, ',');
    // The exact count also protects the indexing of parts below.
    if (parts.size() != 7)
        return "--mission-def needs 7 comma-separated values "
               "ROAD,BIOME,LENGTH,TOFU,DIFFICULTY,OBSTACLE,TRAFFIC, "
               "got \"" +
               text + "\"";
    auto road = ParseNamed(parts[0], {"OneWay", "TwoWay", "FourWay"});
    auto biome = ParseNamed(parts[1], {"Grass", "Desert", "Winter"});
    auto length = ParseNumber<int>(parts[2]);
    auto tofu = ParseNumber<int>(parts[3]);
    auto difficulty = ParseNumber<int>(parts[4]);
    auto obstacle = ParseBool(parts[5]);
    auto traffic = ParseBool(parts[6]);
    if (!road) return "--mission-def: ROAD must be OneWay, TwoWay, FourWay or 0..2, got \"" + parts[0] + "\"";
    if (!biome) return "--mission-def: BIOME must be Grass, Desert, Winter or 0..2, got \"" + parts[1] + "\"";
    // The bounds keep the reward's arithmetic (difficulty times length) inside 32-bit integers.
    if (!length || *length <= 0 || *length > kMaxTrackLength)
        return "--mission-def: LENGTH must be a number of road steps from 1 to " +
               std::to_string(kMaxTrackLength) + ", got \"" + parts[2] + "\"";
    if (!tofu || *tofu <= 0 || *tofu > kMaxTofu)
        return "--mission-def: TOFU must be a number from 1 to " + std::to_string(kMaxTofu) + ", got \"" +
               parts[3] + "\"";
    // With this limit and kMaxTrackLength, difficulty times length is at most 3 * 100000 = 300000.
    if (!difficulty || *difficulty < 0 || *difficulty > 3)
        return "--mission-def: DIFFICULTY must be 0 to 3, got \"" + parts[4] + "\"";
    if (!obstacle) return "--mission-def: OBSTACLE must be 0 or 1";
    if (!traffic) return "--mission-def: TRAFFIC must be 0 or 1";
    // Every optional was tested above, so the dereferences are valid. The values are matched by
    // position, so their order must follow MissionDefinition.
    out = {*road, *biome, *length, *tofu, *difficulty, *obstacle, *traffic};
    return {};
}

// Holds default options until SetCurrent is called.
LaunchOptions& Current() {
    static LaunchOptions options;
    return options;
}
} // namespace

// Expects the arguments without the program's name, since reading starts at index 0 and a name
// there would be refused as unknown. It stops at the first bad argument; the options then hold
// just what was read before it, so check result.error before using them.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& args) {
    Result result;
    // The handlers and the switch table below write through this reference into the result. They
    // live no longer than this call, so none of them outlasts it.
    LaunchOptions& o = result.options;
    using Handler = std::function<std::string(const std::string&)>;
    // Flags that take a value, with what makes the value good.
    const std::map<std::string, Handler> valued = {
        {"--seed",
         [&](const std::string& v) -> std::string {
             auto n = ParseNumber<uint64_t>(v);
             if (!n) return "--seed needs a whole number of 0 or more, got \"" + v + "\"";
             o.seed = *n;
             return {};
         }},
        {"--data-dir",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return "--data-dir needs a directory";
             o.dataDir = v;
             return {};
         }},
        {"--size",
         [&](const std::string& v) -> std::string {
             // Splits at the first 'x': "540x960" gives 540 and 960. Without an 'x' both halves
             // become empty optionals, and a second 'x' ends up in the height, where ParseNumber
             // refuses it.
             auto x = v.find('x');
             auto w = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(0, x));
             auto h = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(x + 1));
             if (!w || !h || *w < 64 || *h < 64 || *w > 16384 || *h > 16384)
                 return "--size needs WIDTHxHEIGHT in pixels (64 to 16384 each), got \"" + v + "\"";
             o.size = std::make_pair(*w, *h);
             return {};
         }},
        {"--frames",
         [&](const std::string& v) -> std::string {
             auto n = ParseNumber<int>(v);
             // Zero is accepted here, unlike for --autoplay, which needs at least one run.
             if (!n || *n < 0) return "--frames needs a number of 0 or more, got \"" + v + "\"";
             o.frames = *n;
             return {};
         }},
        {"--screenshot",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return "--screenshot needs a file name";
             o.screenshot = v;
             return {};
         }},
        {"--scene",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return "--scene needs a scene name";
             o.scene = v;
             return {};
         }},
        {"--mission",
         [&](const std::string& v) -> std::string {
             auto n = ParseNumber<int>(v);
             if (!n || *n < 0) return "--mission needs a board position of 0 or more, got \"" + v + "\"";
             o.mission = *n;
             return {};
         }},
        {"--room-levels",
         [&](const std::string& v) -> std::string {
             const std::vector<std::string> parts = Split(v, ',');
             // Filled in the order office, tofu, storage, garage, and copied to the options only
             // when all four are good, so no half-read set gets through.
             std::array<int, 4> levels{};
             bool ok = parts.size() == levels.size();
             // ok is tested before each step, so a list of the wrong length never enters the loop
             // and parts[i] stays in range. "1,2,7,1" stops at the 7.
             for (size_t i = 0; ok && i < levels.size(); ++i) {
                 auto n = ParseNumber<int>(parts[i]);
                 ok = n && *n >= 1 && *n <= 6;
                 if (ok) levels[i] = *n;
             }
             if (!ok)
                 return "--room-levels needs OFFICE,TOFU,STORAGE,GARAGE levels of 1 to 6, got \"" + v + "\"";
             o.roomLevels = levels;
             return {};
         }},
        {"--office-room",
         [&](const std::string& v) -> std::string {
             auto n = ParseNumber<int>(v);
             if (!n || *n < 1 || *n > 4)
                 return "--office-room needs 1 office, 2 production, 3 storage or 4 garage, got \"" + v +
                        "\"";
             o.officeRoom = *n;
             return {};
         }},
        {"--office-panel",
         [&](const std::string& v) -> std::string {
             const auto& names = CommandLine::OfficePanelNames();
             // Names must match exactly. The list in the message is built from the same names, so
             // it follows any change to them.
             if (std::find(names.begin(), names.end(), v) == names.end()) {
                 std::string list;
                 for (const std::string& name : names)
                     list += (list.empty() ? "" : ", ") + name;
                 return "--office-panel needs one of " + list + ", got \"" + v + "\"";
             }
             o.officePanel = v;
             return {};
         }},
        {"--mission-def",
         [&](const std::string& v) -> std::string {
             MissionDefinition def;
             std::string error = ParseMission(v, def);
             // Stored only after success; a filled missionDefinition therefore means that every
             // field passed its check.
             if (error.empty()) o.missionDefinition = def;
             return error;
         }},
        {"--cloud",
         [&](const std::string& v) -> std::string {
             std::string error;
             // The check fills in the reason itself, and the accepted text is stored unchanged.
             if (!CloudService::IsValidSetting(v, error)) return "--cloud: " + error;
             o.cloud = v;
             return {};
         }},
        {"--autoplay",
         [&](const std::string& v) -> std::string {
             auto n = ParseNumber<int>(v);
             if (!n || *n <= 0) return "--autoplay needs a number of runs of 1 or more, got \"" + v + "\"";
             o.autoplayRuns = *n;
             return {};
         }},
        {"--bench",
         [&](const std::string& v) -> std::string {
             if (v.empty()) return "--bench needs a file name";
             o.bench = v;
             return {};
         }},
    };
    // Maps each switch to the option it turns on. --help and -h share one option but count as two
    // flags in the check for repeats, so giving both is accepted.
    const std::map<std::string, bool*> switches = {
        {"--headless", &o.headless},
        {"--fullscreen", &o.fullscreen},
        {"--autopilot", &o.autopilot},
        {"--help", &o.help},
        {"-h", &o.help},
        {"--version", &o.version},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // Splits "--flag=value" at the first '=', so "--data-dir=a=b" has the value "a=b". An
        // argument that does not start with two dashes is left whole. The split comes before the
        // check for repeats, so "--seed=1 --seed 2" is caught.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        // A flag given twice is a mistake in one of them; guessing which would run what was not meant.
        if (std::find(o.given.begin(), o.given.end(), flag) != o.given.end()) {
            result.error = flag + " is given more than once";
            return result;
        }
        if (auto it = switches.find(flag); it != switches.end()) {
            // Refuses forms such as "--headless=0", which would otherwise switch the option on.
            if (inlineValue) {
                result.error = flag + " takes no value";
                return result;
            }
            *it->second = true;
            o.given.push_back(flag);
            continue;
        }
        auto it = valued.find(flag);
        if (it == valued.end()) {
            // Quotes the argument as typed, including any part after '='.
            result.error = "unknown argument \"" + args[i] + "\"";
            return result;
        }
        std::string value;
        // An inline value may be empty, as in "--scene=", and is then left to the handler to
        // judge.
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Advancing i uses up the next argument, so the loop does not read it again as a flag.
            // It is taken whatever it looks like: "--frames -1" reaches the handler, which refuses
            // it with its own message.
            value = args[++i];
        } else {
            result.error = flag + " needs a value";
            return result;
        }
        result.error = it->second(value);
        if (!result.error.empty()) return result;
        // Recorded only once the value is accepted; the check for repeats and the --autoplay rule
        // below both rely on this list.
        o.given.push_back(flag);
    }
    // Checked after the loop, so the order in which the two flags were given makes no difference.
    if (o.mission && o.missionDefinition)
        result.error = "--mission and --mission-def cannot be used together";
    // The autoplay starts in the office and chooses its own missions; a run that starts elsewhere, or that
    // ends after one picture or one race, is not one it can play.
    if (o.autoplayRuns)
        for (const char* other : {"--scene", "--mission", "--mission-def", "--screenshot", "--bench"})
            if (std::find(o.given.begin(), o.given.end(), other) != o.given.end())
                result.error =
                    std::string("--autoplay plays from the office and cannot be used with ") + other;
    return result;
}

// This text is kept by hand beside the tables in Parse: a new flag, limit or panel name has to be
// entered here as well.
std::string CommandLine::Usage() {
    return "Usage: soyroad [options]\n"
           "  --headless             no window, no sound; a virtual clock of 1/60 s per frame\n"
           "  --seed N               seed of the game's random numbers (default: the clock)\n"
           "  --data-dir DIR         where progress is stored (default: $XDG_DATA_HOME/soyroad)\n"
           "  --size WxH             window size in pixels (default 540x960, portrait)\n"
           "  --fullscreen           start in full screen (F11 switches)\n"
           "  --frames N             quit after N frames\n"
           "  --screenshot FILE      write the last frame as a PNG (with --frames)\n"
           "  --scene NAME           start straight into a scene (StartScene, OfficeScene, TrackScene, "
           "LoaderScene)\n"
           "  --mission I            choose board mission I for --scene TrackScene\n"
           "  --mission-def DEF      add and choose a mission "
           "ROAD,BIOME,LENGTH,TOFU,DIFFICULTY,OBSTACLE,TRAFFIC\n"
           "  --cloud BACKEND        cloud save: none, dir:PATH, redis://[user:password@]host:port or\n"
           "                         redis+cluster://[user:password@]host:port[,host:port...]\n"
           "  --autopilot            drive the car the way a player would\n"
           "  --autoplay RUNS        play RUNS whole deliveries from the office and quit\n"
           "  --bench FILE           write the run's figures as JSON\n"
           "  --room-levels O,T,S,G  debug: set the office, tofu, storage and garage levels (1..6)\n"
           "  --office-room N        debug: show office room N (1 office .. 4 garage) once the office opens\n"
           "  --office-panel NAME    debug: open an office panel once the office opens (missions, "
           "upgrade-office,\n"
           "                         upgrade-tofu, upgrade-storage, upgrade-garage, shop, garage, settings,\n"
           "                         support, cloud, language, speedup)\n"
           "  --version              print the version\n"
           "  --help                 this text\n";
}

const LaunchOptions& CommandLine::current() {
    return Current();
}

// Replaces the whole set at once. References obtained earlier from current stay valid and show the
// new values.
void CommandLine::SetCurrent(LaunchOptions options) {
    Current() = std::move(options);
}

// The one list that --office-panel values are checked against; being static, it can be returned by
// reference.
const std::vector<std::string>& CommandLine::OfficePanelNames() {
    static const std::vector<std::string> names = {
        "missions", "upgrade-office", "upgrade-tofu", "upgrade-storage", "upgrade-garage", "shop",
        "garage",   "settings",       "support",      "cloud",           "language",       "speedup"};
    return names;
}
