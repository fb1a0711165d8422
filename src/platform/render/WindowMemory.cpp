/*
 * Carries the window's size and full-screen state from one run to the next as a small JSON file.
 * At the start, Load reads the file and Choose merges the result with the defaults and the command
 * line into the options for Window. Install then registers a system whose EndFrame keeps state_ in
 * step with Screen, and current hands that state out. Nothing here calls Save by itself: the
 * caller takes a state, normally from current, and writes it.
 */
#include "platform/render/WindowMemory.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/CommandLine.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/input/Screen.h"
#include "platform/storage/DataFile.h"

namespace {
constexpr std::size_t kMaxFileBytes = 4096;

// Both limits are included, so 64 and 16384 pass while 63 and 16385 do not.
bool Plausible(int size) {
    return size >= WindowMemory::kMinSize && size <= WindowMemory::kMaxSize;
}
} // namespace

std::filesystem::path WindowMemory::FileIn(const std::filesystem::path& dataDirectory) {
    return dataDirectory / "window.json";
}

std::optional<WindowMemory::State> WindowMemory::Load(const std::filesystem::path& file) {
    // An absent file, as on a first start, returns quietly; the failures below are logged.
    if (!DataFile::Exists(file)) return std::nullopt;
    try {
        std::vector<std::uint8_t> bytes = DataFile::ReadAll(file, kMaxFileBytes);
        nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end());
        State state;
        // at() throws for a missing key and get() for an unsuitable type, such as a string for the
        // width. Both land in the catch below, so a half-filled state is never returned.
        state.width = json.at("width").get<int>();
        state.height = json.at("height").get<int>();
        state.fullscreen = json.at("fullscreen").get<bool>();
        if (!Plausible(state.width) || !Plausible(state.height)) {
            Debug::LogWarning("The remembered window size " + std::to_string(state.width) + "x" +
                              std::to_string(state.height) + " in " + file.string() +
                              " is not plausible; the window opens at its default size");
            return std::nullopt;
        }
        return state;
    } catch (const std::exception& error) {
        Debug::LogWarning("Cannot read the remembered window in " + file.string() + " (" + error.what() +
                          "); the window opens at its default size");
        return std::nullopt;
    }
}

bool WindowMemory::Save(const std::filesystem::path& file, const State& state) {
    // The keys must match those Load asks for. A 540 by 960 window is written as
    // {"fullscreen":false,"height":960,"width":540}, because this JSON type sorts its keys.
    nlohmann::json json = {
        {"width", state.width}, {"height", state.height}, {"fullscreen", state.fullscreen}};
    std::string text = json.dump() + "\n";
    try {
        DataFile::WriteAtomically(file, std::vector<std::uint8_t>(text.begin(), text.end()));
        return true;
    } catch (const std::exception& error) {
        Debug::LogWarning("Cannot remember the window in " + file.string() + ": " + error.what());
        return false;
    }
}

WindowOptions WindowMemory::Choose(WindowOptions defaults, const std::optional<State>& remembered,
                                   const LaunchOptions& options) {
    // Later steps overwrite earlier ones. If 800 by 1200 in full screen was remembered and the
    // command line gives 540 by 960, the result is a 540 by 960 window. The title, vsync and
    // offscreen settings pass through unchanged.
    if (remembered) {
        defaults.width = remembered->width;
        defaults.height = remembered->height;
        defaults.fullscreen = remembered->fullscreen;
    }
    // A size on the command line asks for a window of that size, so it also leaves full screen unless
    // --fullscreen is given with it.
    if (options.size) {
        defaults.width = options.size->first;
        defaults.height = options.size->second;
        defaults.fullscreen = false;
    }
    if (options.fullscreen) defaults.fullscreen = true;
    return defaults;
}

void WindowMemory::Install(const State& opened) {
    if (Engine::FindSystem<WindowMemory>()) return;
    auto system = std::make_unique<WindowMemory>();
    // Filled in before the move, since the local pointer is empty once the engine owns the system.
    system->state_ = opened;
    Engine::AddSystem(std::move(system), 950);
}

WindowMemory::State WindowMemory::current() {
    WindowMemory* system = Engine::FindSystem<WindowMemory>();
    // Without an installed system the result is 0 by 0 and windowed, a size Load would refuse.
    return system ? system->state_ : State{};
}

void WindowMemory::EndFrame() {
    state_.fullscreen = Screen::fullScreen();
    // In full screen the window covers the display; the size to come back to is the last windowed one.
    if (state_.fullscreen) return;
    // A scale of zero or less would spoil the division, so pixels then count as points.
    float scale = Screen::pixelsPerPoint() > 0 ? Screen::pixelsPerPoint() : 1.0f;
    // Screen holds pixels but the file keeps points: 1080 pixels at a scale of 2 are 540. Rounding
    // keeps a quotient just under a whole number from losing a point, which could otherwise shrink
    // the window from run to run.
    int width = static_cast<int>(std::lround(static_cast<float>(Screen::width()) / scale));
    int height = static_cast<int>(std::lround(static_cast<float>(Screen::height()) / scale));
    // Width and height are replaced together or not at all, so an odd reading leaves the last good
    // pair in place.
    if (Plausible(width) && Plausible(height)) {
        state_.width = width;
        state_.height = height;
    }
}
