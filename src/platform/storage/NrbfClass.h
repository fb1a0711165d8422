#pragma once
// Description of a value type of the game's own library as the MS-NRBF binary format records it.

#include <cstdint>
#include <string>
#include <vector>

// A serializable value type: its full class name, its library and its members in stored order.
class NrbfClass {
public:
    // How a member is stored.
    enum class MemberType {
        Int32,   // a primitive 32-bit integer
        Boolean, // a primitive boolean (one byte, 0 or 1)
        Enum,    // a value of an enumeration class of the same library, 32-bit, in its member "value__"
    };

    // One member: its name, how it is stored and, for an enumeration, the enumeration's class name.
    struct Member {
        std::string name;
        MemberType type = MemberType::Int32;
        std::string enumClass;
    };

    // The values of one instance, one per member in member order (booleans as 0 or 1).
    using Values = std::vector<std::int32_t>;

    // Describes the class; throws std::invalid_argument for an empty name or an enumeration without class.
    NrbfClass(std::string name, std::string library, std::vector<Member> members);

    // Full class name, e.g. "VarKeeper+Mission" for a nested type.
    const std::string& name() const { return name_; }
    // Full name of the library that holds the class and its enumerations.
    const std::string& library() const { return library_; }
    // The members in stored order.
    const std::vector<Member>& members() const { return members_; }

private:
    std::string name_;
    std::string library_;
    std::vector<Member> members_;
};
