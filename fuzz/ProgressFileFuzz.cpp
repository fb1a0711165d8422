// Feeds arbitrary bytes to the readers of the two progress files: the board of missions and the list of
// owned cars. A reader may refuse the bytes (it throws); it must never crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "platform/storage/NrbfReader.h"
#include "state/VarKeeper.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    try {
        VarKeeper::ParseMissions(bytes);
    } catch (const std::exception&) {
    }
    try {
        NrbfReader::ReadStringArray(bytes);
    } catch (const std::exception&) {
    }
    return 0;
}
