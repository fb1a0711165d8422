#pragma once
// Writes object graphs in the MS-NRBF binary format, as the binary formatter of the format writes them.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/NrbfClass.h"

// Builds the bytes of a whole serialized stream whose root is a one-dimensional array.
class NrbfWriter {
public:
    // A stream whose root is a string array holding `items` in order.
    static std::vector<std::uint8_t> WriteStringArray(const std::vector<std::string>& items);
    // A stream whose root is an array of the value type `type`, one element per entry of `items`;
    // throws std::invalid_argument when an entry does not hold one value per member.
    static std::vector<std::uint8_t> WriteValueArray(const NrbfClass& type,
                                                     const std::vector<NrbfClass::Values>& items);
};
