/*
 * Builds a class description and rejects incomplete ones at once, so that code walking the members
 * can rely on every name being there.
 */
#include "platform/storage/NrbfClass.h"

#include <stdexcept>

NrbfClass::NrbfClass(std::string name, std::string library, std::vector<Member> members)
    : name_(std::move(name)), library_(std::move(library)), members_(std::move(members)) {
    // Checks the fields, not the parameters, which have already been moved from.
    if (name_.empty() || library_.empty()) {
        throw std::invalid_argument("NrbfClass: the class and its library need names");
    }
    for (const Member& member : members_) {
        if (member.name.empty()) {
            throw std::invalid_argument("NrbfClass " + name_ + ": a member has no name");
        }
        if (member.type == MemberType::Enum && member.enumClass.empty()) {
            throw std::invalid_argument("NrbfClass " + name_ + ": enumeration member " + member.name +
                                        " names no enumeration class");
        }
    }
}
