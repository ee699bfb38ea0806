// Recognizer keys against a plain FNV-1a written here, and the typed
// property store of an item.

#include "network_analyst/directions/evaluation/Recognized_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace Recognized_item_test {

namespace Na = Vexa_runtimecore::Network_analyst;

// FNV-1a, 32 bits, from its published constants.
std::uint32_t fnv1a(const std::string& text)
{
    // The hash stays below 2^32 after each step and the prime is below 2^25, so the 64-bit product
    // cannot overflow before the remainder cuts it back to 32 bits.
    std::uint64_t hash = 2166136261u;
    // Bytes are taken unsigned: as a negative char, 0xff would be widened with ones and disturb
    // the upper bits.
    for (const unsigned char byte : text)
        hash = ((hash ^ byte) * 16777619u) % 4294967296u;
    return static_cast<std::uint32_t>(hash);
}

TEST(Recognized_item, keys_are_fnv1a_of_the_recognizer_ids)
{
    EXPECT_EQ(Na::recognizer_key(""), 0x811c9dc5u);
    // The well-known vector of the hash.
    EXPECT_EQ(Na::recognizer_key("a"), 0xe40c292cu);
    // The last id holds bytes above 127, where signed and unsigned chars lead to different hashes.
    for (const char* id : { "Depart", "Stop", "Fork", "DoubleTurn", "Elevation", "Restriction", "RuleBased", "Sequence",
             "UTurn", "TimeZone", "GuidanceLandmark", "PassageLandmark", "DoorTransition", "TurningArc",
             "\xff\x80 bytes above 127" })
        EXPECT_EQ(Na::recognizer_key(id), fnv1a(id)) << id;
}

TEST(Recognized_item, starts_empty_without_a_store)
{
    // The item is const, so all reads below go through const members.
    const Na::Recognized_item item(Na::recognizer_key("Fork"), 10);
    EXPECT_EQ(item.key, Na::recognizer_key("Fork"));
    EXPECT_EQ(item.item_class, 10);
    EXPECT_EQ(item.begin.element, 0);
    EXPECT_EQ(item.begin.offset, 0.0);
    EXPECT_EQ(item.end.element, 0);
    EXPECT_EQ(item.end.offset, 0.0);
    EXPECT_TRUE(item.string_id.empty());
    EXPECT_EQ(item.maneuver_type, 0);
    EXPECT_EQ(item.instruction_type, 0);
    EXPECT_EQ(item.turn_angle, 0.0);
    EXPECT_EQ(item.from_azimuth, 0.0);
    EXPECT_EQ(item.arrival_time, 0);
    EXPECT_FALSE(item.has_store());
    EXPECT_FALSE(item.get_int(4));
    EXPECT_FALSE(item.get_double(18));
    EXPECT_FALSE(item.get_text(5));
    // Asked again after the three reads: looking for a missing property must not create the store.
    EXPECT_FALSE(item.has_store());
}

// Writes and reads properties of three types in one item, checking after each write what the other
// keys still hold.
TEST(Recognized_item, properties_read_only_as_their_type)
{
    Na::Recognized_item item(0, 10);
    item.set_int(4, 12);
    EXPECT_TRUE(item.has_store());
    EXPECT_EQ(item.get_int(4), 12);
    // The key exists but as an integer, so a read as another type finds nothing and converts
    // nothing.
    EXPECT_FALSE(item.get_double(4));
    EXPECT_FALSE(item.get_text(4));

    item.set_double(18, 271.5);
    item.set_text(5, "Oneway");
    // A second text under its own key, to show that texts do not replace each other.
    item.set_text(24, "Town hall");
    EXPECT_EQ(item.get_double(18), 271.5);
    EXPECT_EQ(item.get_text(5), "Oneway");
    EXPECT_EQ(item.get_text(24), "Town hall");
    EXPECT_FALSE(item.get_int(18));
    // Key 3 was never written; it reads the same way as key 18, which holds another type.
    EXPECT_FALSE(item.get_int(3));

    // A second write overwrites in place and leaves the others.
    item.set_int(15, 1);
    item.set_int(15, 2);
    item.set_text(5, "Walking");
    EXPECT_EQ(item.get_int(15), 2);
    EXPECT_EQ(item.get_int(4), 12);
    EXPECT_EQ(item.get_text(5), "Walking");
    EXPECT_EQ(item.get_text(24), "Town hall");

    // A key written again as another type holds only the new type.
    item.set_double(4, 0.5);
    // Key 4 held the integer 12 until now; after the write it can be read only as a double.
    EXPECT_EQ(item.get_double(4), 0.5);
    EXPECT_FALSE(item.get_int(4));
}

} // namespace Recognized_item_test
