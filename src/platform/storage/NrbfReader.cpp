/*
 * Turns the bytes of a serialized array, of strings or of value-type instances, into vectors, and
 * throws at the first byte that departs from the expected layout. Both public functions run the
 * same sequence over a fresh Parser: header, one array record whose id is the header's root id,
 * the elements, the end record. Parser holds the cursor and the libraries and object ids met so
 * far, so reads must follow stream order and cannot be repeated. ValueReader sits on top of a
 * Parser and adds its own memory of class descriptions, which later elements refer back to.
 */
#include "platform/storage/NrbfReader.h"

#include <map>
#include <set>

#include "platform/storage/NrbfError.h"
#include "platform/storage/NrbfRecordType.h"

namespace {

// Serves error messages only, so it must accept whatever byte the stream holds. The enum has a
// fixed underlying type, which makes the cast valid for codes it does not list.
const char* RecordName(std::uint8_t type) {
    switch (static_cast<NrbfRecordType>(type)) {
    case NrbfRecordType::SerializedStreamHeader:
        return "SerializationHeader";
    case NrbfRecordType::ClassWithId:
        return "ClassWithId";
    case NrbfRecordType::SystemClassWithMembers:
        return "SystemClassWithMembers";
    case NrbfRecordType::ClassWithMembers:
        return "ClassWithMembers";
    case NrbfRecordType::SystemClassWithMembersAndTypes:
        return "SystemClassWithMembersAndTypes";
    case NrbfRecordType::ClassWithMembersAndTypes:
        return "ClassWithMembersAndTypes";
    case NrbfRecordType::BinaryObjectString:
        return "BinaryObjectString";
    case NrbfRecordType::BinaryArray:
        return "BinaryArray";
    case NrbfRecordType::MemberPrimitiveTyped:
        return "MemberPrimitiveTyped";
    case NrbfRecordType::MemberReference:
        return "MemberReference";
    case NrbfRecordType::ObjectNull:
        return "ObjectNull";
    case NrbfRecordType::MessageEnd:
        return "MessageEnd";
    case NrbfRecordType::BinaryLibrary:
        return "BinaryLibrary";
    case NrbfRecordType::ObjectNullMultiple256:
        return "ObjectNullMultiple256";
    case NrbfRecordType::ObjectNullMultiple:
        return "ObjectNullMultiple";
    case NrbfRecordType::ArraySinglePrimitive:
        return "ArraySinglePrimitive";
    case NrbfRecordType::ArraySingleObject:
        return "ArraySingleObject";
    case NrbfRecordType::ArraySingleString:
        return "ArraySingleString";
    case NrbfRecordType::MethodCall:
        return "MethodCall";
    case NrbfRecordType::MethodReturn:
        return "MethodReturn";
    }
    // Reached by codes without a case, such as 18, since the switch has no default.
    return "unknown record";
}

// The simple name of a library: its full name up to the first comma.
std::string SimpleName(const std::string& library) {
    // Without a comma `find` gives npos and the whole name is kept: "Game, Version=1.0" and "Game"
    // both give "Game".
    return library.substr(0, library.find(','));
}

// A bounds-checked cursor over the stream with the record bookkeeping every shape shares.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Callers rely on this not returning: ExpectLibrary, for one, dereferences its iterator right
    // after the check that calls it.
    [[noreturn]] void Fail(const std::string& what, std::size_t at) const { throw NrbfError(what, at); }
    std::size_t position() const { return position_; }
    // Cannot wrap below zero, because Byte, Int32 and String compare with it before they move the
    // position forward.
    std::size_t remaining() const { return bytes_.size() - position_; }

    std::uint8_t Byte() {
        if (remaining() < 1) {
            Fail("stream ends inside a record", position_);
        }
        return bytes_[position_++];
    }

    // Assembles the value byte by byte, lowest first, so the result does not depend on the
    // machine's byte order or on alignment. Bytes 2C 01 00 00 give 0x2C + 0x100 = 300, and FF FF
    // FF FF give -1.
    std::int32_t Int32() {
        if (remaining() < 4) {
            Fail("stream ends inside a record", position_);
        }
        // Unsigned, so that shifting a byte into the top eight bits cannot overflow a signed
        // value.
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= static_cast<std::uint32_t>(bytes_[position_++]) << (8 * i);
        }
        return static_cast<std::int32_t>(bits);
    }

    // A length-prefixed string: at most five 7-bit groups of length, which must fit the bytes left.
    std::string String() {
        // Kept so that a bad length is reported where the string begins, not after its prefix.
        std::size_t start = position_;
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            std::uint8_t b = Byte();
            // The fifth group is shifted by 28, so just its low three bits fit a length of at most
            // 2^31 - 1. The mask also catches the continuation bit, so the loop ends by the fifth
            // byte and the shift never reaches 32.
            if (group == 4 && (b & 0xf8) != 0) {
                Fail("string length out of range", start);
            }
            // Low groups come first: bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
            length |= static_cast<std::uint32_t>(b & 0x7f) << (7 * group);
            if ((b & 0x80) == 0) {
                break;
            }
        }
        // Must come before the string is built, as the length is the stream's own claim and would
        // otherwise size a read past the end of the span.
        if (length > remaining()) {
            Fail("string of " + std::to_string(length) + " bytes runs past the end of the stream", start);
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
        position_ += length;
        return text;
    }

    // The next record's type, after taking in any library records that stand before it.
    std::uint8_t NextRecord() {
        while (true) {
            // Set anew on each turn, so that it ends up at the record returned and not at a
            // library record skipped before it.
            recordStart_ = position_;
            std::uint8_t type = Byte();
            if (type != static_cast<std::uint8_t>(NrbfRecordType::BinaryLibrary)) {
                return type;
            }
            std::int32_t id = Int32();
            std::string name = String();
            // `emplace` leaves an existing entry alone and reports false, so a second declaration
            // of an id is an error even when the name is the same.
            if (!libraries_.emplace(id, name).second) {
                Fail("library id " + std::to_string(id) + " declared twice", recordStart_);
            }
        }
    }

    // Fails unless the record just begun has type `expected`.
    void Expect(std::uint8_t type, NrbfRecordType expected) const {
        if (type != static_cast<std::uint8_t>(expected)) {
            Fail(std::string("unexpected ") + RecordName(type) + " record (type " + std::to_string(type) +
                     "), expected " + RecordName(static_cast<std::uint8_t>(expected)),
                 recordStart_);
        }
    }

    // Holds only until the next call of NextRecord. Callers that read further records copy it
    // first, so their errors still point at their own record.
    std::size_t recordStart() const { return recordStart_; }

    // The root id of the stream's header.
    std::int32_t Header() {
        std::uint8_t type = NextRecord();
        Expect(type, NrbfRecordType::SerializedStreamHeader);
        std::int32_t root = Int32();
        Int32(); // header id, not used by object graphs
        std::int32_t major = Int32();
        std::int32_t minor = Int32();
        if (major != 1 || minor != 0) {
            Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor),
                 recordStart_);
        }
        return root;
    }

    // The end-of-message record, which must be the last byte of the stream.
    void End() {
        Expect(NextRecord(), NrbfRecordType::MessageEnd);
        if (remaining() != 0) {
            Fail(std::to_string(remaining()) + " bytes after the end of the message", position_);
        }
    }

    // Registers an object id, which must be non-zero and used once.
    void NewObject(std::int32_t id, std::size_t at) {
        // The insert happens inside the test: once id 0 is ruled out, the same step both checks
        // the id and claims it. The call is thus not a pure check and must be made once per
        // object.
        if (id == 0 || !objectIds_.insert(id).second) {
            Fail("object id " + std::to_string(id) + " is zero or used twice", at);
        }
    }

    // Fails unless `id` names a declared library of the simple name of `expected`.
    void ExpectLibrary(std::int32_t id, const std::string& expected, std::size_t at) const {
        // Sees only the libraries NextRecord has passed so far, so a library must be declared
        // before the record that uses it.
        auto found = libraries_.find(id);
        if (found == libraries_.end()) {
            Fail("library id " + std::to_string(id) + " was not declared", at);
        }
        // Compares up to the comma on both sides, so a stream naming another version of the same
        // library is accepted.
        if (SimpleName(found->second) != SimpleName(expected)) {
            Fail("library \"" + found->second + "\" is not \"" + SimpleName(expected) + "\"", at);
        }
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    std::size_t recordStart_ = 0;
    // Library ids and object ids are kept apart, so the same number may stand for one of each.
    std::map<std::int32_t, std::string> libraries_;
    std::set<std::int32_t> objectIds_;
};

// Reads value-type instances nested the way NrbfWriter (and the binary formatter) writes them.
class ValueReader {
public:
    // Keeps references to both arguments, which must outlive the reader.
    ValueReader(Parser& in, const NrbfClass& type) : in_(in), type_(type) {}

    // Values follow the opening record directly, in member order and without tags of their own, so
    // the expected class alone decides how many bytes each one takes. A mismatch in the
    // description has to be caught before this loop, or every later read would be out of step.
    NrbfClass::Values Instance() {
        OpenInstance(type_.name(), [this] { MemberTypes(); });
        NrbfClass::Values values;
        values.reserve(type_.members().size());
        for (const auto& member : type_.members()) {
            switch (member.type) {
            case NrbfClass::MemberType::Int32:
                values.push_back(in_.Int32());
                break;
            case NrbfClass::MemberType::Boolean: {
                std::size_t at = in_.position();
                std::uint8_t b = in_.Byte();
                // One byte could hold 0 to 255; only 0 and 1 pass, so the value pushed is exactly
                // one of these.
                if (b > 1) {
                    in_.Fail("boolean " + member.name + " holds " + std::to_string(b), at);
                }
                values.push_back(b);
                break;
            }
            case NrbfClass::MemberType::Enum:
                // An enumeration is no bare number here but a nested instance with an opening
                // record of its own, which may be a full description or a back reference.
                values.push_back(Enum(member.enumClass));
                break;
            }
        }
        return values;
    }

private:
    // Reads the record that opens an instance of `className`: either its full class description
    // (checked by `describe`) or a back reference to an earlier description of the same class.
    template <typename Describe> void OpenInstance(const std::string& className, Describe describe) {
        std::uint8_t type = in_.NextRecord();
        // Copied now, since reading on to a nested record moves the parser's record start.
        std::size_t at = in_.recordStart();
        if (type == static_cast<std::uint8_t>(NrbfRecordType::ClassWithId)) {
            std::int32_t id = in_.Int32();
            std::int32_t metadata = in_.Int32();
            auto known = described_.find(metadata);
            // The name is compared as well as the id, because instances and their enumerations
            // share one table: a back reference to an enumeration's description must not open an
            // instance.
            if (known == described_.end() || known->second != className) {
                in_.Fail("ClassWithId record does not refer to an earlier " + className + " record", at);
            }
            // The id is claimed but not added to `described_`, so later back references must name
            // the record with the full description, not this one.
            in_.NewObject(id, at);
            return;
        }
        in_.Expect(type, NrbfRecordType::ClassWithMembersAndTypes);
        std::int32_t id = in_.Int32();
        std::string name = in_.String();
        if (name != className) {
            in_.Fail("class \"" + name + "\" found where \"" + className + "\" was expected", at);
        }
        in_.NewObject(id, at);
        // The member description stands between the class name and the library id, so this call
        // must stay between those two reads.
        describe();
        in_.ExpectLibrary(in_.Int32(), type_.library(), at);
        // Stored once the whole description has passed, so a back reference can rely on it without
        // checking again. With elements 1 and 2 of the same class, element 1 fills this entry and
        // element 2 may be a ClassWithId record naming element 1's id.
        described_.emplace(id, className);
    }

    void ExpectMemberCount(std::size_t count) {
        std::size_t at = in_.position();
        std::int32_t found = in_.Int32();
        // The sign is tested first, as a negative count would turn into a huge size in the cast.
        if (found < 0 || static_cast<std::size_t>(found) != count) {
            in_.Fail("class has " + std::to_string(found) + " members, expected " + std::to_string(count),
                     at);
        }
    }

    void ExpectName(const std::string& expected) {
        std::size_t at = in_.position();
        std::string name = in_.String();
        if (name != expected) {
            in_.Fail("member \"" + name + "\" found where \"" + expected + "\" was expected", at);
        }
    }

    void ExpectByte(std::uint8_t expected, const std::string& what) {
        std::size_t at = in_.position();
        std::uint8_t found = in_.Byte();
        if (found != expected) {
            in_.Fail(what + " has type code " + std::to_string(found) + ", expected " +
                         std::to_string(expected),
                     at);
        }
    }

    // The member names and types of the instance class, which must match the expected class.
    void MemberTypes() {
        // The description is laid out by column: all names, then a kind byte for each member, then
        // the details for each member. Hence three passes over the same list, which cannot be
        // merged into one.
        const auto& members = type_.members();
        ExpectMemberCount(members.size());
        for (const auto& member : members) {
            ExpectName(member.name);
        }
        for (const auto& member : members) {
            auto binary = member.type == NrbfClass::MemberType::Enum ? NrbfBinaryType::Class
                                                                     : NrbfBinaryType::Primitive;
            ExpectByte(static_cast<std::uint8_t>(binary), "member " + member.name);
        }
        // The details differ in length by kind: a primitive has one type byte, an enumeration a
        // class name followed by a library id.
        for (const auto& member : members) {
            switch (member.type) {
            case NrbfClass::MemberType::Int32:
                ExpectByte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32), "member " + member.name);
                break;
            case NrbfClass::MemberType::Boolean:
                ExpectByte(static_cast<std::uint8_t>(NrbfPrimitiveType::Boolean), "member " + member.name);
                break;
            case NrbfClass::MemberType::Enum: {
                std::size_t at = in_.position();
                std::string enumClass = in_.String();
                if (enumClass != member.enumClass) {
                    in_.Fail("member " + member.name + " is of class \"" + enumClass + "\", expected \"" +
                                 member.enumClass + "\"",
                             at);
                }
                in_.ExpectLibrary(in_.Int32(), type_.library(), at);
                break;
            }
            }
        }
    }

    // Reads an enumeration as a class with the single Int32 member `value__`. The number is
    // returned as it stands, without a check that the enumeration defines it.
    std::int32_t Enum(const std::string& className) {
        OpenInstance(className, [this] {
            ExpectMemberCount(1);
            ExpectName("value__");
            ExpectByte(static_cast<std::uint8_t>(NrbfBinaryType::Primitive), "member value__");
            ExpectByte(static_cast<std::uint8_t>(NrbfPrimitiveType::Int32), "member value__");
        });
        return in_.Int32();
    }

    Parser& in_;
    const NrbfClass& type_;
    // Object id of each full description to its class name, for both the instance class and the
    // enumerations.
    std::map<std::int32_t, std::string> described_;
};

// Reads the array length, which can never exceed the bytes left since every element takes at least one.
std::int32_t ArrayLength(Parser& in) {
    std::size_t at = in.position();
    std::int32_t length = in.Int32();
    // The four bytes of the length are already consumed here, so it is compared with what follows:
    // a length of 10 with 6 bytes left fails.
    if (length < 0 || static_cast<std::size_t>(length) > in.remaining()) {
        in.Fail("array length " + std::to_string(length) + " does not fit the stream", at);
    }
    return length;
}

} // namespace

std::vector<std::string> NrbfReader::ReadStringArray(std::span<const std::uint8_t> bytes) {
    Parser in(bytes);
    std::int32_t root = in.Header();
    in.Expect(in.NextRecord(), NrbfRecordType::ArraySingleString);
    std::size_t arrayAt = in.recordStart();
    std::int32_t id = in.Int32();
    if (id != root) {
        in.Fail("the string array is not the root object", arrayAt);
    }
    in.NewObject(id, arrayAt);
    std::size_t at = in.position();
    // ArrayLength would be too strict here, since one short record can stand for a long run of
    // nulls and the length may rightly exceed the bytes left.
    std::int32_t length = in.Int32();
    if (length < 0) {
        in.Fail("array length " + std::to_string(length) + " is negative", at);
    }
    // A formatter writes a string once and refers back to it where it is repeated, and runs of nulls as
    // one record: a few bytes may stand for many entries, so the entries are counted against the length and
    // the text they stand for against a limit, never allocated ahead.
    std::map<std::int32_t, std::size_t> stringAt; // object id -> index in `items`
    std::vector<std::string> items;
    std::size_t text = 0;
    // The total is checked before the string is appended. Exactly 1048576 bytes still pass; one
    // more fails.
    auto take = [&](std::string value, std::size_t recordAt) {
        text += value.size();
        if (text > kMaxStringArrayText) {
            in.Fail("the strings add up to more than " + std::to_string(kMaxStringArrayText) + " bytes",
                    recordAt);
        }
        items.push_back(std::move(value));
    };
    // Counts entries, nulls included, and so can run ahead of `items.size()`. The loop ends on
    // this count, which each case must raise by the entries it covers.
    std::int64_t filled = 0;
    while (filled < length) {
        std::uint8_t type = in.NextRecord();
        std::size_t recordAt = in.recordStart();
        std::int64_t left = length - filled;
        switch (static_cast<NrbfRecordType>(type)) {
        case NrbfRecordType::BinaryObjectString: {
            std::int32_t stringId = in.Int32();
            in.NewObject(stringId, recordAt);
            // The index is taken before `take` appends, so it is the place the string is about to
            // get. Nulls take no place: in "a", null, "b" the string "b" is entry 2 but index 1.
            stringAt[stringId] = items.size();
            take(in.String(), recordAt);
            filled += 1;
            break;
        }
        case NrbfRecordType::MemberReference: {
            std::int32_t target = in.Int32();
            auto found = stringAt.find(target);
            if (found == stringAt.end()) {
                in.Fail("MemberReference to object " + std::to_string(target) +
                            ", which is no earlier string",
                        recordAt);
            }
            // `take` receives a copy, so growing the vector inside it cannot invalidate the string
            // being repeated.
            take(items[found->second], recordAt);
            filled += 1;
            break;
        }
        case NrbfRecordType::ObjectNull:
            filled += 1;
            break;
        case NrbfRecordType::ObjectNullMultiple256:
        case NrbfRecordType::ObjectNullMultiple: {
            std::int64_t count = type == static_cast<std::uint8_t>(NrbfRecordType::ObjectNullMultiple256)
                                     ? in.Byte()
                                     : in.Int32();
            // Zero or a negative count would stall the loop or turn it back, and too large a one
            // would overrun the array: with length 5 and 3 entries filled, a run of 3 is refused
            // as only 2 are left.
            if (count < 1 || count > left) {
                in.Fail(std::string(RecordName(type)) + " of " + std::to_string(count) + " nulls where " +
                            std::to_string(left) + " entries are left",
                        recordAt);
            }
            filled += count;
            break;
        }
        default:
            // Throws every time, because the one type it would let pass has its own case above.
            // That keeps the loop from going round without progress.
            in.Expect(type, NrbfRecordType::BinaryObjectString);
        }
    }
    in.End();
    return items;
}

std::vector<NrbfClass::Values> NrbfReader::ReadValueArray(std::span<const std::uint8_t> bytes,
                                                          const NrbfClass& type) {
    Parser in(bytes);
    std::int32_t root = in.Header();
    // Library records ahead of the array are taken in by this NextRecord call, which is what lets
    // the element library be looked up further down.
    in.Expect(in.NextRecord(), NrbfRecordType::BinaryArray);
    std::size_t arrayAt = in.recordStart();
    std::int32_t id = in.Int32();
    if (id != root) {
        in.Fail("the array is not the root object", arrayAt);
    }
    // Claims the root's id, so no element can use it again.
    in.NewObject(id, arrayAt);
    std::size_t at = in.position();
    if (in.Byte() != static_cast<std::uint8_t>(NrbfArrayType::Single)) {
        in.Fail("the array is not a single-dimension array", at);
    }
    at = in.position();
    if (in.Int32() != 1) {
        in.Fail("the array's rank is not 1", at);
    }
    std::int32_t length = ArrayLength(in);
    // The element type follows the length as a kind byte, a class name and a library id, and is
    // checked before any element is read, so an empty array of the wrong class is refused too.
    at = in.position();
    if (in.Byte() != static_cast<std::uint8_t>(NrbfBinaryType::Class)) {
        in.Fail("the array's elements are not of a class of the game's library", at);
    }
    at = in.position();
    std::string elementClass = in.String();
    if (elementClass != type.name()) {
        in.Fail("array of \"" + elementClass + "\" where \"" + type.name() + "\" was expected", at);
    }
    in.ExpectLibrary(in.Int32(), type.library(), at);

    // One reader serves the whole array, since its table of descriptions must last from the
    // element that gives one to the elements that refer back to it.
    ValueReader reader(in, type);
    std::vector<NrbfClass::Values> items;
    for (std::int32_t i = 0; i < length; ++i) {
        // The vector grows with the elements actually read and is not sized from the length, so a
        // stream that breaks off early costs no more than it held.
        items.push_back(reader.Instance());
    }
    in.End();
    return items;
}
