/*
 * Answers the game's questions about its surroundings: data directory, UTC clock, language, links,
 * focus and the wish to quit. The static methods share one AppState, and most setters just store a
 * value there for a later query to read. An override that is set wins over the system clock, the
 * locale variables or the built-in way of opening links. The data directory is settled lazily, at
 * the first query after start or after a new choice. The state has no lock, so calls from
 * different threads must not overlap.
 */
#include "platform/core/Application.h"

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/core/BuildInfo.h"
#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace {
// An empty resolvedDataPath means the directory still has to be settled, and an empty
// chosenDataPath means the default is wanted. The optionals tell "not set" from a real value, so
// the clock can be pinned even to 0.
struct AppState {
    std::filesystem::path chosenDataPath;
    std::filesystem::path resolvedDataPath;
    std::optional<int64_t> utcOverride;
    std::optional<SystemLanguage> languageOverride;
    std::function<bool(const std::string&)> urlOpener;
    std::string lastUrl;
    bool focused = true;
    bool quit = false;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
AppState& State() {
    static AppState state;
    return state;
}

// A variable that is set but empty counts as missing. With XDG_DATA_HOME empty and HOME=/home/me
// the result is /home/me/.local/share/soyroad; with neither usable, it depends on the working
// directory at the time of the call.
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "soyroad";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "soyroad";
    return std::filesystem::current_path() / "soyroad-data";
}

#ifdef __EMSCRIPTEN__
// Opens the link in a new tab, without giving the new page a hold on this one.
EM_JS(int, OpenInBrowser, (const char* url), {
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
});
#else
// Starts xdg-open with the link as its single argument; no shell ever sees the link.
bool LaunchXdgOpen(const std::string& url) {
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A grandchild does the work so that no zombie is left behind.
        if (fork() == 0) {
            // A session of its own detaches the launched program from the game's terminal, so a
            // Ctrl+C there does not end it too.
            setsid();
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            // Reached only when execlp fails. _exit leaves without running the exit handlers or
            // flushing the stream buffers copied from the game's process.
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // Collects the middle child, which leaves right after its own fork, so the game does not wait
    // for the browser.
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
#endif
} // namespace

// The returned reference points into the shared state, so its content changes after SetDataPath;
// copy the path to keep it.
const std::filesystem::path& Application::dataPath() {
    AppState& s = State();
    if (s.resolvedDataPath.empty()) {
        s.resolvedDataPath = s.chosenDataPath.empty() ? DefaultDataPath() : s.chosenDataPath;
        std::error_code error;
        // The overload with an error code reports failure without throwing, and a directory that
        // already exists is no error.
        std::filesystem::create_directories(s.resolvedDataPath, error);
        // On failure the path is still returned and stays resolved, so later calls neither try
        // again nor repeat the message.
        if (error)
            Debug::LogError("Cannot create the data directory " + s.resolvedDataPath.string() + ": " +
                            error.message());
    }
    return s.resolvedDataPath;
}

void Application::SetDataPath(const std::filesystem::path& path) {
    State().chosenDataPath = path;
    // Clearing the resolved path makes the next dataPath call settle and create the directory
    // anew; without it the old one would stay in use.
    State().resolvedDataPath.clear();
}

int64_t Application::UtcNow() {
    if (State().utcOverride) return *State().utcOverride;
    return static_cast<int64_t>(std::time(nullptr));
}

void Application::SetUtcNowOverride(std::optional<int64_t> seconds) {
    State().utcOverride = seconds;
}

// Reads leading letters as the language and the letters after '_' or '-' as the region, ignoring
// case and whatever follows. "pt_BR.UTF-8" gives "pt" and "BR", hence Portuguese; "C" gives "c",
// which is not in the table, hence Unknown.
SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
    std::string lang, region;
    size_t i = 0;
    // The cast matters because isalpha and tolower are undefined for negative char values, which
    // bytes outside ASCII can have.
    while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(locale[i++])));
    if (i < locale.size() && (locale[i] == '_' || locale[i] == '-')) {
        ++i;
        while (i < locale.size() && std::isalpha(static_cast<unsigned char>(locale[i])))
            region += static_cast<char>(std::toupper(static_cast<unsigned char>(locale[i++])));
    }
    // Chinese is the one language where the region decides. A script name serves as well:
    // "zh-Hant-TW" stops at the second dash with region "HANT" and gives ChineseTraditional, while
    // plain "zh" gives Chinese.
    if (lang == "zh") {
        if (region == "CN" || region == "SG" || region == "HANS") return SystemLanguage::ChineseSimplified;
        if (region == "TW" || region == "HK" || region == "MO" || region == "HANT")
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::Chinese;
    }
    static const std::map<std::string, SystemLanguage> byCode = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hi", SystemLanguage::Hindi},         {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},       {"sh", SystemLanguage::SerboCroatian},
        {"sr", SystemLanguage::SerboCroatian}, {"hr", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    };
    auto it = byCode.find(lang);
    return it == byCode.end() ? SystemLanguage::Unknown : it->second;
}

SystemLanguage Application::systemLanguage() {
    if (State().languageOverride) return *State().languageOverride;
    // An empty variable is passed over, but the first one with text settles the answer, even if
    // that is Unknown.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return LanguageFromLocale(value);
    return SystemLanguage::Unknown;
}

void Application::SetSystemLanguageOverride(std::optional<SystemLanguage> language) {
    State().languageOverride = language;
}

std::string Application::version() {
    return BuildInfo::version;
}

bool Application::OpenURL(const std::string& url) {
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It is case-sensitive.
    auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!startsWith("https://") && !startsWith("http://") && !startsWith("mailto:")) {
        Debug::LogWarning("OpenURL: refused a link that is not http, https or mailto: " + url);
        return false;
    }
    // Stored after the scheme check and before the opener runs: a refused link leaves the previous
    // one in place, and an opener can already read the new one.
    State().lastUrl = url;
    if (State().urlOpener) return State().urlOpener(url);
#ifdef __EMSCRIPTEN__
    // A page opens links in a new tab of the browser (the game's page stays where it is).
    return OpenInBrowser(url.c_str()) != 0;
#else
    bool opened = LaunchXdgOpen(url);
    if (!opened) Debug::LogWarning("OpenURL: xdg-open could not be started for " + url);
    return opened;
#endif
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    State().urlOpener = std::move(opener);
}

const std::string& Application::lastOpenedUrl() {
    return State().lastUrl;
}

bool Application::isFocused() {
    return State().focused;
}

void Application::NotifyPause(bool paused) {
    // Drops a notice that changes nothing, so behaviours hear each switch once. With focused true,
    // NotifyPause(false) returns here and NotifyPause(true) goes on.
    if (State().focused == !paused) return;
    // Updated before the broadcast, so a hook that asks isFocused gets the new state.
    State().focused = !paused;
    World::Get().BroadcastApplicationPause(paused);
}

void Application::Quit() {
    State().quit = true;
}

bool Application::quitRequested() {
    return State().quit;
}

// Resets field by field because assigning a fresh AppState would also wipe both data paths. A
// field added to AppState needs its own line here.
void Application::Reset() {
    AppState& s = State();
    s.utcOverride.reset();
    s.languageOverride.reset();
    s.urlOpener = nullptr;
    s.lastUrl.clear();
    s.focused = true;
    s.quit = false;
}
