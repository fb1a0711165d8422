#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Languages the device can report; the game maps some of them to its own texts.
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hindi,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    Unknown
};

// The application as the device sees it: where its files live, its clock, language and version, links.
class Application {
public:
    // The per-application data directory, created on first use: --data-dir, else $XDG_DATA_HOME/soyroad,
    // else ~/.local/share/soyroad.
    static const std::filesystem::path& dataPath();
    // Chooses the data directory (the command line and tests); an empty path returns to the default.
    static void SetDataPath(const std::filesystem::path& path);
    // Whole seconds since 1970-01-01 UTC.
    static int64_t UtcNow();
    // Pins the UTC clock to a value (tests), or releases it with nullopt.
    static void SetUtcNowOverride(std::optional<int64_t> seconds);
    // The device language, from LC_ALL, LC_MESSAGES or LANG (the first that is set).
    static SystemLanguage systemLanguage();
    // Pins the device language (tests), or releases it with nullopt.
    static void SetSystemLanguageOverride(std::optional<SystemLanguage> language);
    // Maps a locale name such as "pt_BR.UTF-8" to a language.
    static SystemLanguage LanguageFromLocale(const std::string& locale);
    // The game's version, from the build.
    static std::string version();
    // Opens an http, https or mailto link in the desktop's browser; other schemes are refused with a log
    // line. Returns whether the link was handed on.
    static bool OpenURL(const std::string& url);
    // Replaces the way links are opened (tests, headless runs); nullptr restores xdg-open.
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    // The last link handed to OpenURL.
    static const std::string& lastOpenedUrl();
    // Whether the application is in the foreground.
    static bool isFocused();
    // The application goes to the background (true) or returns (false): behaviours hear OnApplicationPause.
    static void NotifyPause(bool paused);
    // Asks the frame loop to end after the current frame.
    static void Quit();
    // Whether Quit was asked for.
    static bool quitRequested();
    // Restores the overrides and flags of a fresh start (the data path is kept).
    static void Reset();
};
