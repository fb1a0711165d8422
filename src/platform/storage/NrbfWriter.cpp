/*
 * Serializes string arrays and value-type arrays into one in-memory MS-NRBF byte stream. Both
 * entry points follow the same order: header, root array record, elements, end marker, with value
 * arrays declaring their library before the array that refers to it. An Output collects the bytes,
 * and for value arrays a ValueWriter appends to that same Output while tracking ids and the
 * classes already described. Bad input throws std::invalid_argument, and since the buffer is
 * local, no partial stream is returned.
 */
#include "platform/storage/NrbfWriter.h"

#include <limits>
#include <map>
#include <stdexcept>

#include "platform/storage/NrbfRecordType.h"

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;

// Little-endian output with the format's length-prefixed strings.
class Output {
public:
    // Every other writer here ends in this append or the bulk one in String, so call order is byte
    // order.
    void Byte(std::uint8_t value) { bytes_.push_back(value); }
    void Record(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Int32(std::int32_t value) {
        // Shifting the unsigned form gives the two's complement bytes of negative ids: -3 becomes
        // FD FF FF FF.
        auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            Byte(static_cast<std::uint8_t>(bits >> shift));
        }
    }
    // The byte length in 7-bit groups, lowest first, then the UTF-8 bytes.
    void String(const std::string& text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
            throw std::invalid_argument("NrbfWriter: string too long");
        }
        auto length = static_cast<std::uint32_t>(text.size());
        // A length of 300 gives AC 02: the low seven bits 2C with the continue bit 80, then 300 >>
        // 7 = 2. The body runs before the test, so an empty string still gets its single 00 byte.
        do {
            std::uint8_t group = length & 0x7f;
            length >>= 7;
            Byte(length ? static_cast<std::uint8_t>(group | 0x80) : group);
        } while (length);
        bytes_.insert(bytes_.end(), text.begin(), text.end());
    }
    // Moves the buffer out, so this must be the last call on an Output.
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

void WriteHeader(Output& out) {
    out.Record(NrbfRecordType::SerializedStreamHeader);
    // Must equal the id that the array record carries, since this is how a reader finds the root.
    out.Int32(kRootId);
    out.Int32(-1); // header id
    out.Int32(1);  // major version
    out.Int32(0);  // minor version
}

// Writes value-type instances the way the binary formatter nests them: the first instance of a class
// carries its member names and types, later ones point back at it; value types get negative ids.
class ValueWriter {
public:
    explicit ValueWriter(Output& out) : out_(out) {}

    void Instance(const NrbfClass& type, const NrbfClass::Values& values) {
        // Values are stored by position without tags, so a wrong count would shift everything
        // after it. The check comes before the instance's first byte.
        if (values.size() != type.members().size()) {
            throw std::invalid_argument("NrbfWriter: an instance of " + type.name() + " holds " +
                                        std::to_string(values.size()) + " values for " +
                                        std::to_string(type.members().size()) + " members");
        }
        if (!OpenInstance(type.name())) {
            out_.Int32(static_cast<std::int32_t>(type.members().size()));
            for (const auto& member : type.members()) {
                out_.String(member.name);
            }
            // The format keeps names, type codes and type details in three separate runs, each in
            // member order, so these loops cannot be merged.
            for (const auto& member : type.members()) {
                out_.Byte(static_cast<std::uint8_t>(member.type == NrbfClass::MemberType::Enum
                                                        ? NrbfBinaryType::Class
                                                        : NrbfBinaryType::Primitive));
            }
            for (const auto& member : type.members()) {
                switch (member.type) {
                case NrbfClass::MemberType::Int32:
                    out_.Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
                    break;
                case NrbfClass::MemberType::Boolean:
                    out_.Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Boolean));
                    break;
                case NrbfClass::MemberType::Enum:
                    out_.String(member.enumClass);
                    out_.Int32(kLibraryId);
                    break;
                }
            }
            out_.Int32(kLibraryId);
        }
        // Reached for both record kinds, because a back reference replaces only the description
        // and never the values.
        for (std::size_t i = 0; i < values.size(); ++i) {
            const auto& member = type.members()[i];
            switch (member.type) {
            case NrbfClass::MemberType::Int32:
                out_.Int32(values[i]);
                break;
            case NrbfClass::MemberType::Boolean:
                out_.Byte(values[i] != 0 ? 1 : 0);
                break;
            case NrbfClass::MemberType::Enum:
                // An enumeration is a nested instance with its own record and id, written where a
                // plain member would have its bare value.
                Enum(member.enumClass, values[i]);
                break;
            }
        }
    }

private:
    // Opens the record of one instance; returns true when its class was described before.
    bool OpenInstance(const std::string& className) {
        // Each instance uses up an id, even one that only points back. With one enumeration
        // member, the first element takes -3 and its value -4; the second takes -5 pointing at -3,
        // and its value -6 pointing at -4.
        std::int32_t id = -nextId_++;
        auto known = classIds_.find(className);
        if (known != classIds_.end()) {
            out_.Record(NrbfRecordType::ClassWithId);
            out_.Int32(id);
            out_.Int32(known->second);
            return true;
        }
        // The first instance's id doubles as the id of the class description that later records
        // name.
        classIds_.emplace(className, id);
        out_.Record(NrbfRecordType::ClassWithMembersAndTypes);
        out_.Int32(id);
        out_.String(className);
        return false;
    }

    void Enum(const std::string& className, std::int32_t value) {
        if (!OpenInstance(className)) {
            out_.Int32(1);
            out_.String("value__");
            out_.Byte(static_cast<std::uint8_t>(NrbfBinaryType::Primitive));
            out_.Byte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32));
            out_.Int32(kLibraryId);
        }
        out_.Int32(value);
    }

    Output& out_;
    std::int32_t nextId_ = kLibraryId + 1;
    // Keyed by name alone, so within a stream one class name must stand for one member layout.
    std::map<std::string, std::int32_t> classIds_;
};

} // namespace

std::vector<std::uint8_t> NrbfWriter::WriteStringArray(const std::vector<std::string>& items) {
    if (items.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() - kRootId)) {
        throw std::invalid_argument("NrbfWriter: too many strings");
    }
    Output out;
    WriteHeader(out);
    out.Record(NrbfRecordType::ArraySingleString);
    out.Int32(kRootId);
    out.Int32(static_cast<std::int32_t>(items.size()));
    // This stream has no library record, so id 2 is free for the first string. Equal strings are
    // written out again under their own ids.
    std::int32_t id = kRootId + 1;
    for (const auto& item : items) {
        out.Record(NrbfRecordType::BinaryObjectString);
        out.Int32(id++);
        out.String(item);
    }
    out.Record(NrbfRecordType::MessageEnd);
    return out.Take();
}

std::vector<std::uint8_t> NrbfWriter::WriteValueArray(const NrbfClass& type,
                                                      const std::vector<NrbfClass::Values>& items) {
    // Every instance takes at least one id, and ids must stay within 32 bits.
    std::size_t idsPerInstance = 1 + type.members().size();
    // An enumeration member takes a further id, so one plus the member count is the most an
    // instance can use. With three members the limit is 1073741823 / 4 = 268435455 instances.
    if (items.size() >
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 2) / idsPerInstance) {
        throw std::invalid_argument("NrbfWriter: too many instances");
    }
    Output out;
    WriteHeader(out);
    out.Record(NrbfRecordType::BinaryLibrary);
    out.Int32(kLibraryId);
    out.String(type.library());
    out.Record(NrbfRecordType::BinaryArray);
    out.Int32(kRootId);
    out.Byte(static_cast<std::uint8_t>(NrbfArrayType::Single));
    out.Int32(1); // rank
    out.Int32(static_cast<std::int32_t>(items.size()));
    out.Byte(static_cast<std::uint8_t>(NrbfBinaryType::Class));
    out.String(type.name());
    out.Int32(kLibraryId);
    // One ValueWriter serves the whole array; a new one per element would restart the ids and
    // describe the class again.
    ValueWriter values(out);
    for (const auto& item : items) {
        values.Instance(type, item);
    }
    out.Record(NrbfRecordType::MessageEnd);
    return out.Take();
}
