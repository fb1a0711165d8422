#include <cstring>
#include <random>

#include <gtest/gtest.h>

#include "platform/storage/NrbfError.h"
#include "platform/storage/NrbfReader.h"
#include "platform/storage/NrbfWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Built on first use and then shared by the tests. Member order matters, because a row of values
// lists its numbers in this order. The third field names the enum class of an `Enum` member.
const NrbfClass& Order() {
    static const NrbfClass type("Depot+Order", "Depot, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null",
                                {{"Count", NrbfClass::MemberType::Int32, ""},
                                 {"kind", NrbfClass::MemberType::Enum, "Kind"},
                                 {"Urgent", NrbfClass::MemberType::Boolean, ""},
                                 {"size", NrbfClass::MemberType::Enum, "Size"},
                                 {"Price", NrbfClass::MemberType::Int32, ""}});
    return type;
}

// Each row holds one integer per member of `Order()`, with enums and booleans as plain numbers.
// The last row reaches both ends of the 32-bit range; the lowest is written as a subtraction
// because 2147483648 does not fit a 32-bit int.
std::vector<NrbfClass::Values> SomeOrders() {
    return {{3, 1, 1, 0, 410}, {-7, 2, 0, 2, 0}, {2147483647, 0, 1, 1, -2147483647 - 1}};
}

// A string array of one string as the format lays it out, byte by byte.
const Bytes kOneString = {
    0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       // header
    0x11, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, // string[1]
    0x06, 0x02, 0x00, 0x00, 0x00, 0x01, 'a',              // "a"
    0x0b,                                                 // end
};

// Comparing with fixed bytes catches a mistake that writer and reader share, which a round trip
// would let pass.
TEST(NrbfTest, StringArrayHasTheFormatsLayout) {
    EXPECT_EQ(NrbfWriter::WriteStringArray({"a"}), kOneString);
}

TEST(NrbfTest, StringArraysRoundTrip) {
    // Besides empty and repeated items, the sizes exercise the length prefix: 200 is over 127 and
    // needs two bytes, 20000 is over 16383 and needs three. The last item is multi-byte UTF-8.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"toyota_carina"},
        {"toyota_carina", "kinu_hatch", "toyota_carina", ""},
        {std::string(200, 'z'), std::string(20000, 'y'), "\xe8\xb1\x86\xe8\x85\x90"},
    };
    for (const auto& items : cases) {
        EXPECT_EQ(NrbfReader::ReadStringArray(NrbfWriter::WriteStringArray(items)), items);
    }
}

TEST(NrbfTest, LongStringsUseSeveralLengthBytes) {
    Bytes bytes = NrbfWriter::WriteStringArray({std::string(300, 'q')});
    // 300 = 0b10_0101100: low seven bits with the continuation bit, then the rest.
    ASSERT_GT(bytes.size(), 33u);
    // The first string's length starts at 31: 17 header bytes, 9 for the array record, 1 record
    // type and 4 for the object id. 300 is 2 * 128 + 44, and 44 with the top bit set is 0xac.
    EXPECT_EQ(bytes[31], 0xac);
    EXPECT_EQ(bytes[32], 0x02);
}

TEST(NrbfTest, ValueArraysRoundTrip) {
    for (const auto& items : {std::vector<NrbfClass::Values>{}, SomeOrders()}) {
        EXPECT_EQ(NrbfReader::ReadValueArray(NrbfWriter::WriteValueArray(Order(), items), Order()), items);
    }
}

TEST(NrbfTest, WriterRefusesInstancesOfTheWrongWidth) {
    // Three values for five members is the caller's mistake, hence `std::invalid_argument` and not
    // the `NrbfError` used for bad streams.
    EXPECT_THROW(NrbfWriter::WriteValueArray(Order(), {{1, 2, 3}}), std::invalid_argument);
}

TEST(NrbfTest, ReaderRejectsAnotherClassOrLayout) {
    Bytes bytes = NrbfWriter::WriteValueArray(Order(), SomeOrders());
    const NrbfClass renamed("Depot+Other", Order().library(), Order().members());
    const NrbfClass otherLibrary(Order().name(), "Elsewhere", Order().members());
    // The member list is copied anew before each change, so every description differs from the
    // written one in a single respect.
    auto members = Order().members();
    members[2].type = NrbfClass::MemberType::Int32;
    const NrbfClass retyped(Order().name(), Order().library(), members);
    members = Order().members();
    members.pop_back();
    const NrbfClass shorter(Order().name(), Order().library(), members);
    members = Order().members();
    // Member 1 is `kind`, an enum. Its number would still read the same, so this shows that the
    // enum's class name is compared too.
    members[1].enumClass = "Sort";
    const NrbfClass otherEnum(Order().name(), Order().library(), members);
    for (const NrbfClass* type : {&renamed, &otherLibrary, &retyped, &shorter, &otherEnum}) {
        EXPECT_THROW(NrbfReader::ReadValueArray(bytes, *type), NrbfError) << type->name();
    }
    // The two array kinds are not interchangeable either, in both directions.
    EXPECT_THROW(NrbfReader::ReadStringArray(bytes), NrbfError);
    EXPECT_THROW(NrbfReader::ReadValueArray(NrbfWriter::WriteStringArray({"a"}), Order()), NrbfError);
}

TEST(NrbfTest, EveryTruncationIsRejected) {
    Bytes values = NrbfWriter::WriteValueArray(Order(), SomeOrders());
    // Stops one byte short of the full size, since the whole stream is valid. The longest cut
    // loses just the closing 0x0b, so the end record is required even when all values are present.
    for (std::size_t size = 0; size < values.size(); ++size) {
        Bytes cut(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(NrbfReader::ReadValueArray(cut, Order()), NrbfError) << "cut at " << size;
    }
    Bytes strings = NrbfWriter::WriteStringArray({"toyota_carina", "kinu_hatch"});
    for (std::size_t size = 0; size < strings.size(); ++size) {
        Bytes cut(strings.begin(), strings.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_THROW(NrbfReader::ReadStringArray(cut), NrbfError) << "cut at " << size;
    }
}

TEST(NrbfTest, EveryCorruptedByteIsRejectedOrReadAsSomeValue) {
    // A flipped byte may land in a value (then the stream still reads); anywhere else it must be refused,
    // and never crash or hang.
    Bytes values = NrbfWriter::WriteValueArray(Order(), SomeOrders());
    int rejected = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // XOR with these masks changes the lowest bit, the highest bit or all eight, so the
        // damaged byte always differs from the original.
        for (std::uint8_t flip : {0x01, 0x80, 0xff}) {
            Bytes damaged = values;
            damaged[i] ^= flip;
            try {
                auto items = NrbfReader::ReadValueArray(damaged, Order());
                // Damage inside a value may change a number but must not change how many rows come
                // back.
                EXPECT_EQ(items.size(), SomeOrders().size());
            } catch (const NrbfError&) {
                ++rejected;
            }
        }
    }
    // Each byte is tried three times, so more than a third of all attempts must be refused. This
    // fails if the reader starts to let most damage through.
    EXPECT_GT(rejected, static_cast<int>(values.size()));
    Bytes trailing = values;
    // A second end record after the first: bytes left over after a complete stream are an error,
    // not ignored.
    trailing.push_back(0x0b);
    EXPECT_THROW(NrbfReader::ReadValueArray(trailing, Order()), NrbfError);
}

TEST(NrbfTest, RandomlyMangledStreamsAreRejectedOrReadWithoutHarm) {
    // Seeded, so every run mangles the same way: overwrite, insert or delete a few bytes at random places.
    std::mt19937 random(20240611);
    const Bytes values = NrbfWriter::WriteValueArray(Order(), SomeOrders());
    const Bytes strings = NrbfWriter::WriteStringArray({"toyota_carina", "kinu_hatch", "miso_gt"});
    for (int round = 0; round < 3000; ++round) {
        Bytes bytes = round % 2 ? values : strings;
        int edits = 1 + static_cast<int>(random() % 4);
        // Deletions shrink the stream, and an empty one would make the modulo below divide by
        // zero.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            std::size_t at = random() % bytes.size();
            auto byte = static_cast<std::uint8_t>(random());
            switch (random() % 3) {
            case 0:
                bytes[at] = byte;
                break;
            case 1:
                bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), byte);
                break;
            default:
                bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at));
                break;
            }
        }
        try {
            if (round % 2) {
                // A mangled count must not yield more items than the stream has bytes. An
                // exception other than `NrbfError` escapes the catch and fails the test.
                EXPECT_LE(NrbfReader::ReadValueArray(bytes, Order()).size(), bytes.size());
            } else {
                EXPECT_LE(NrbfReader::ReadStringArray(bytes).size(), bytes.size());
            }
        } catch (const NrbfError&) {
        }
    }
}

// Overwrites four bytes at `offset` with a little-endian 32-bit value.
Bytes WithInt32(Bytes bytes, std::size_t offset, std::int32_t value) {
    // Going through unsigned gives negative numbers a defined bit pattern: -1 becomes 0xffffffff
    // and is stored as four 0xff bytes.
    std::uint32_t bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return bytes;
}

TEST(NrbfTest, HugeAndNegativeLengthsAreRejectedBeforeAnythingIsAllocated) {
    const std::size_t lengthAt = 17 + 1 + 4; // header, record type, object id
    // 1000 is a believable length, but the stream holds one string, so a check for absurd values
    // alone would not be enough.
    for (std::int32_t length : {2147483647, -1, 1000}) {
        EXPECT_THROW(NrbfReader::ReadStringArray(WithInt32(kOneString, lengthAt, length)), NrbfError)
            << length;
    }
    // A string length of five 7-bit groups beyond 32 bits, and one of 2^31 - 1 bytes.
    Bytes overlong = kOneString;
    // Takes out the length byte at 31 and the 'a' at 32; the end record stays behind whatever is
    // inserted.
    overlong.erase(overlong.begin() + 31, overlong.begin() + 33);
    // The fifth group starts at bit 28, so its seven set bits would reach bit 34.
    overlong.insert(overlong.begin() + 31, {0xff, 0xff, 0xff, 0xff, 0x7f});
    EXPECT_THROW(NrbfReader::ReadStringArray(overlong), NrbfError);
    Bytes huge = kOneString;
    huge.erase(huge.begin() + 31, huge.begin() + 33);
    // Here the fifth group adds 7 * 2^28 to the 2^28 - 1 below it, which still fits a signed
    // 32-bit length but is far more than the bytes left.
    huge.insert(huge.begin() + 31, {0xff, 0xff, 0xff, 0xff, 0x07});
    EXPECT_THROW(NrbfReader::ReadStringArray(huge), NrbfError);
    Bytes endless = kOneString;
    endless.erase(endless.begin() + 31, endless.end());
    // Every 0xff has its continuation bit set, so no byte ever ends the length and the reader has
    // to stop by itself.
    endless.insert(endless.end(), 64, 0xff);
    EXPECT_THROW(NrbfReader::ReadStringArray(endless), NrbfError);
}

TEST(NrbfTest, RecordsOfOtherKindsAreRejectedWithTheirName) {
    struct Case {
        const char* name;
        std::uint8_t record;
    };
    // (A null in its place is a string array's own record: see the formatter's forms below.)
    const Case cases[] = {{"MemberReference", 9},
                          {"ClassWithId", 1},
                          {"ArraySingleObject", 16},
                          {"MethodCall", 21},
                          {"unknown record", 99}};
    for (const Case& c : cases) {
        Bytes bytes = kOneString;
        bytes[26] = c.record; // the string record
        try {
            NrbfReader::ReadStringArray(bytes);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const NrbfError& error) {
            EXPECT_NE(std::strstr(error.what(), c.name), nullptr) << error.what();
            EXPECT_EQ(error.offset(), 26u);
        }
    }
}

// A string array of seven entries in the forms a binary formatter uses for them: "a", a null, "b", a
// reference back to "a", a run of two nulls and a run of one.
const Bytes kFormatterForms = {
    0x00, 0x01, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,       // header
    0x11, 0x01, 0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, // string[7]
    0x06, 0x02, 0x00, 0x00, 0x00, 0x01, 'a',              // "a", object 2
    0x0a,                                                 // null
    0x06, 0x03, 0x00, 0x00, 0x00, 0x01, 'b',              // "b", object 3
    0x09, 0x02, 0x00, 0x00, 0x00,                         // object 2 again
    0x0d, 0x02,                                           // two nulls
    0x0e, 0x01, 0x00, 0x00, 0x00,                         // one null
    0x0b,                                                 // end
};

TEST(NrbfTest, StringArraysInEveryFormOfTheFormatterAreRead) {
    EXPECT_EQ(NrbfReader::ReadStringArray(kFormatterForms), (std::vector<std::string>{"a", "b", "a"}));

    struct Case {
        const char* what;
        std::size_t at;
        Bytes replaced;
        const char* error;
    } cases[] = {
        {"a reference to a later object", 41, {0x09, 0x07, 0x00, 0x00, 0x00}, "no earlier string"},
        {"a reference to the array", 41, {0x09, 0x01, 0x00, 0x00, 0x00}, "no earlier string"},
        {"a run of no nulls", 46, {0x0d, 0x00}, "ObjectNullMultiple256 of 0 nulls"},
        {"a run past the array's end", 46, {0x0d, 0x04}, "of 4 nulls where 3 entries are left"},
        {"a long run past the end", 48, {0x0e, 0xff, 0xff, 0xff, 0x7f}, "of 2147483647 nulls"},
        {"a negative run", 48, {0x0e, 0xff, 0xff, 0xff, 0xff}, "of -1 nulls"},
    };
    for (const Case& c : cases) {
        Bytes bytes = kFormatterForms;
        std::copy(c.replaced.begin(), c.replaced.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        try {
            NrbfReader::ReadStringArray(bytes);
            ADD_FAILURE() << c.what << " was accepted";
        } catch (const NrbfError& error) {
            EXPECT_NE(std::strstr(error.what(), c.error), nullptr) << c.what << ": " << error.what();
        }
    }

    // A million nulls take five bytes and read as nothing; references cannot make a few bytes stand for more
    // text than the limit.
    Bytes nulls(kFormatterForms.begin(), kFormatterForms.begin() + 26);
    nulls = WithInt32(nulls, 22, 1'000'000);
    nulls.insert(nulls.end(), {0x0e, 0x40, 0x42, 0x0f, 0x00, 0x0b});
    EXPECT_TRUE(NrbfReader::ReadStringArray(nulls).empty());
    auto echoes = [](std::size_t references) {
        Bytes bytes(kFormatterForms.begin(), kFormatterForms.begin() + 26);
        bytes = WithInt32(bytes, 22, static_cast<std::int32_t>(references + 1));
        bytes.insert(bytes.end(), {0x06, 0x02, 0x00, 0x00, 0x00, 0xe8, 0x07}); // a string of 1000 bytes
        bytes.insert(bytes.end(), 1000, 'z');
        for (std::size_t i = 0; i < references; ++i)
            bytes.insert(bytes.end(), {0x09, 0x02, 0x00, 0x00, 0x00});
        bytes.push_back(0x0b);
        return bytes;
    };
    const std::size_t most = NrbfReader::kMaxStringArrayText / 1000 - 1;
    EXPECT_EQ(NrbfReader::ReadStringArray(echoes(most)).size(), most + 1);
    EXPECT_THROW(NrbfReader::ReadStringArray(echoes(most + 1)), NrbfError);
}

TEST(NrbfTest, DuplicateObjectIdsAndAForeignRootAreRejected) {
    // The first string record fills bytes 26 to 32, so the second starts at 33 and its id at 34.
    // In the header, the root id is at 1 and the major version at 9.
    Bytes two = NrbfWriter::WriteStringArray({"a", "b"});
    EXPECT_THROW(NrbfReader::ReadStringArray(WithInt32(two, 34, 2)), NrbfError); // second string reuses id 2
    EXPECT_THROW(NrbfReader::ReadStringArray(WithInt32(kOneString, 1, 5)), NrbfError); // root id 5
    EXPECT_THROW(NrbfReader::ReadStringArray(WithInt32(kOneString, 9, 2)), NrbfError); // version 2.0
}

} // namespace
