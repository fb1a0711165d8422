// Feeds arbitrary bytes to the readers of the two progress files: the board of missions (and the check of
// each mission against what the game can make) and the list of owned cars. A reader may refuse the bytes (it
// throws); it must never crash, hang, read out of bounds or overflow.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "platform/storage/NrbfReader.h"
#include "state/ProgressRules.h"
#include "state/VarKeeper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    try {
        for (const VarKeeper::Mission& mission : VarKeeper::ParseMissions(bytes)) {
            (void)ProgressRules::MissionProblem(mission, ProgressRules::MissionLimits{});
            (void)ProgressRules::MissionReward(mission.TofuRequired, mission.TrackDifficulty,
                                               mission.TrackLength, mission.Reward, 27);
        }
    } catch (const std::exception&) {
    }
    try {
        NrbfReader::ReadStringArray(bytes);
    } catch (const std::exception&) {
    }
    return 0;
}
