#pragma once
// The error of a stream that is not a valid MS-NRBF file of the expected shape.

#include <cstddef>
#include <stdexcept>
#include <string>

// Thrown by NrbfReader; says what was wrong and at which byte offset.
class NrbfError : public std::runtime_error {
public:
    // An error found at byte `offset` of the stream.
    NrbfError(const std::string& what, std::size_t offset)
        : std::runtime_error(what + " at byte " + std::to_string(offset)), offset_(offset) {}

    // Byte offset of the stream where the fault was found.
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};
