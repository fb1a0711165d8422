#pragma once
// Reads MS-NRBF streams of an expected shape and rejects everything else.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/NrbfClass.h"

// Validating reader for the two shapes NrbfWriter writes, in every form a binary formatter writes them. It
// reads only what the bytes hold: every length is checked against the bytes left before anything is
// allocated, and any fault throws NrbfError.
class NrbfReader {
public:
    // Most text a string array may stand for, counting each repeated string again.
    static constexpr std::size_t kMaxStringArrayText = 1 << 20;
    // The strings of a stream whose root is a string array, in order; null entries (single or in runs) are
    // left out, repeated strings (references to an earlier one) are taken again.
    static std::vector<std::string> ReadStringArray(std::span<const std::uint8_t> bytes);
    // The instances of a stream whose root is an array of the value type `type`, whose class
    // and members (names, order, types and enumeration classes) must match `type` exactly.
    static std::vector<NrbfClass::Values> ReadValueArray(std::span<const std::uint8_t> bytes,
                                                         const NrbfClass& type);
};
