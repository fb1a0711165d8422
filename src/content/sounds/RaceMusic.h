#pragma once
#include <memory>
#include <vector>

class AudioClip;

// The three race music tracks, synthesised: each is a whole number of bars of four beats, about a minute, and
// loops without a seam, the notes that ring past the end sounding on at its start. They are made once, in the
// background from the start of the game, as the office does not need them; the first race waits for them if
// it comes before they are done. They are kept under "Music/RaceTrack1" .. "Music/RaceTrack3".
class RaceMusic {
public:
    // Resource paths of the tracks.
    static constexpr const char* kTracks[3] = {"Music/RaceTrack1", "Music/RaceTrack2", "Music/RaceTrack3"};

    // Starts synthesising the tracks on worker threads (once per process) and returns at once. In a page,
    // which has no threads, it only makes ready for MakeSome.
    static void Register();
    // In a page: makes the tracks on for about `seconds` of the calling frame; true once they are all made.
    // (On the desktop the worker threads make them: always true.)
    static bool MakeSome(double seconds);
    // The tracks, for the music component's list: waits until they are made and registers them under their
    // paths.
    static std::vector<std::shared_ptr<AudioClip>> Tracks();
    // Track i (0 .. 2): a driving tune at 128, 140 or 120 beats per minute in its own key and sound.
    static std::shared_ptr<AudioClip> Track(int i);
};
