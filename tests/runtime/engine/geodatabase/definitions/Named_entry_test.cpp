#include "geodatabase/definitions/Named_entry.h"

#include <gtest/gtest.h>

namespace Named_entry_test {

using Vexa_runtimecore::Geodatabase::find_named_entry;
using Vexa_runtimecore::Geodatabase::Named_entry;

TEST(Named_entry, finds_the_first_entry_of_exactly_the_name)
{
    const Named_entry members[] = { { 1, "Width", nullptr, 0 } };
    const Named_entry table[] = {
        { 10, "CIMGeometricEffectAddControlPoints", members, 1 },
        { 11, "CIMGeometricEffectWave", nullptr, 0 },
        { 12, "CIMGeometricEffectWave", nullptr, 0 },
        { 13, "", nullptr, 0 },
    };
    EXPECT_EQ(find_named_entry("CIMGeometricEffectAddControlPoints", table, 4), &table[0]);
    EXPECT_EQ(find_named_entry("CIMGeometricEffectAddControlPoints", table, 4)->members, members);
    // The nearer of two equal names.
    EXPECT_EQ(find_named_entry("CIMGeometricEffectWave", table, 4), &table[1]);
    EXPECT_EQ(find_named_entry("", table, 4), &table[3]);
    EXPECT_EQ(find_named_entry("", table, 3), nullptr);
    // Letter case, prefixes either way and blanks do not match.
    for (const char* name :
        { "cimgeometriceffectwave", "CIMGeometricEffect", "CIMGeometricEffectWaves", " CIMGeometricEffectWave" })
        EXPECT_EQ(find_named_entry(name, table, 4), nullptr) << name;
    // Only the count given is looked at; with none the table is not read.
    EXPECT_EQ(find_named_entry("CIMGeometricEffectWave", table, 1), nullptr);
    EXPECT_EQ(find_named_entry("CIMGeometricEffectWave", reinterpret_cast<const Named_entry*>(0x10), 0), nullptr);
}

} // namespace Named_entry_test
