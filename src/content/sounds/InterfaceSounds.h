#pragma once
// The interface sounds, room ambience and office music, synthesised at start-up.

#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioSource;
class GameObject;

// Builds the game's interface cues, the four office ambience loops and the office music (all in C major, so
// cues that sound together agree), and registers them with Resources under "Sounds/...".
class InterfaceSounds {
public:
    // The soft click of every button.
    static constexpr const char* kButtonClick = "Sounds/ButtonClick";
    // Running a mission: an engine-like rise into a bright chord.
    static constexpr const char* kStartMission = "Sounds/StartMission";
    // New missions from an ad: a quick arpeggio of chimes.
    static constexpr const char* kGetMissionsAdReward = "Sounds/GetMissionsAdReward";
    // Faster tofu from an ad: rising bubbles and a chime.
    static constexpr const char* kSpeedUpTofuProduction = "Sounds/SpeedUpTofuProduction";
    // The upgrade fanfare played while the scaffold goes up: two knocks and a horn arpeggio.
    static constexpr const char* kConstruction = "Sounds/Construction";
    // The purchase chime of upgrades and cars.
    static constexpr const char* kBuyUpgrade = "Sounds/BuyUpgrade";
    // Choosing a car: two wooden notes.
    static constexpr const char* kSelectVehicle = "Sounds/SelectVehicle";
    // Changing room: a soft marimba fifth.
    static constexpr const char* kSelectRoom = "Sounds/SelectRoom";
    // An office screen opens: a rising whoosh.
    static constexpr const char* kShowPanel = "Sounds/ShowPanel";
    // An office screen closes: a falling whoosh.
    static constexpr const char* kHidePanel = "Sounds/HidePanel";
    // Paging through a list: a paper flick.
    static constexpr const char* kListUpgrade = "Sounds/ListUpgrade";
    // The player reached a new level: a rising jingle that opens into chimes.
    static constexpr const char* kLevelUp = "Sounds/LevelUp";
    // Loop: the office room's quiet room tone.
    static constexpr const char* kOfficeAmbience = "Sounds/OfficeAmbience";
    // Loop: the tofu machine's hum and the bubbling pots.
    static constexpr const char* kTofuAmbience = "Sounds/TofuAmbience";
    // Loop: the cold store's fridge hum.
    static constexpr const char* kStorageAmbience = "Sounds/StorageAmbience";
    // Loop: air moving through the garage, with the odd clink of a tool.
    static constexpr const char* kGarageAmbience = "Sounds/GarageAmbience";
    // Loop: the office music, eight bars of electric piano, bass, flute and soft drums.
    static constexpr const char* kOfficeMusic = "Sounds/OfficeMusic";

    // Synthesises every sound (once per process; the result is the same every time) and registers it with
    // Resources as an AudioClip (again after Resources::Clear).
    static void Register();
    // Paths of the one-shot cues.
    static const std::vector<std::string>& CuePaths();
    // Paths of the loops (ambience and music).
    static const std::vector<std::string>& LoopPaths();

    // Adds a child object `name` to `parent` with a sound source playing the registered clip at `clipPath`:
    // a loop plays on awake and repeats; a cue waits to be played.
    static AudioSource& CreateSource(GameObject& parent, const std::string& name, const std::string& clipPath,
                                     float volume = 1, bool loop = false);
};
