// The common header: kinds, statuses, the kind table and generic operations.

#include "projection/core/pe_errors.h"
#include "projection/core/pe_memory.h"
#include "projection/core/pe_text_copy.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_unit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace pe_object_test {

// Kinds are bits in a mask. The short form "pcs" resolves only through pe_kind_from_name_or_short;
// pe_kind_from_name answers 0 for it, its value for an unknown name.
TEST(Pe_object, kind_and_status_lookups)
{
    EXPECT_EQ(pe_kind_from_name_or_short("pcs"), 2);
    EXPECT_EQ(pe_kind_from_name_or_short("HVDATUM"), 0x60);
    EXPECT_EQ(pe_kind_from_name("pcs"), 0);
    EXPECT_EQ(pe_kind_from_name("AREAUNIT"), 0x4000000);
    // A mask of two bits, 0x100 and 0x200, still has one name, while a value without a name gives
    // an empty string and never null.
    EXPECT_STREQ(pe_kind_name(0x300), "unit");
    EXPECT_STREQ(pe_kind_name(0), "");
    EXPECT_STREQ(pe_kind_name(0x8000000), "");
    // Text that is a number is taken as a number and kept to its low eight bits, so "300" gives
    // 44. Names are matched whatever their case, with "-" standing for "_", and text that is
    // neither gives 0.
    const struct
    {
        const char* text;
        int status;
    } statuses[] = { { "do-not-use", 0x80 }, { "12", 12 }, { "300", 300 & 0xff }, { "x", 0 }, { "", 0 },
        { "CodeChange", 0x10 }, { "PE_STATUS_DEAD", 0x40 } };
    for (const auto& s : statuses)
        EXPECT_EQ(pe_status_from_text(s.text), s.status) << s.text;
}

TEST(Pe_object, a_freed_object_is_refused_by_every_operation)
{
    // Touching freed memory is undefined, so the checks run on a copy whose
    // magic is cleared the way free clears it.
    pe_unit* unit = pe_linunit_new_errext("Meter", nullptr, nullptr, nullptr, 1.0, nullptr);
    ASSERT_NE(unit, nullptr);
    pe_unit stale = *unit;
    // The struct copy shares its pointers with unit, which is about to be freed, so the copy must
    // not keep them.
    stale.authority = nullptr;
    stale.dispname = nullptr;
    stale.magic = 0; // what pe_record_release leaves behind
    pe_linunit_free(unit);
    char buffer[PE_BUFFER_MAX];
    // Each operation refuses in its own terms: -1 from the writers, 0 from status and equality,
    // null where a pointer is returned, and 1.0 as the factor, which leaves a multiplied value
    // unchanged.
    EXPECT_EQ(pe_object_to_string(&stale, buffer), -1);
    EXPECT_EQ(pe_linunit_to_string(&stale, nullptr, 0, -1, buffer), -1);
    EXPECT_EQ(pe_object_status(&stale), 0);
    // Even an object compared with itself is unequal once its magic is cleared, so the check comes
    // before any shortcut on equal pointers.
    EXPECT_EQ(pe_object_equal(&stale, &stale), 0);
    EXPECT_EQ(pe_linunit_clone(&stale), nullptr);
    EXPECT_EQ(pe_object_authority(&stale), nullptr);
    EXPECT_EQ(pe_linunit_factor(&stale), 1.0);
    // The copy lives on the stack, so a free that got past the magic check would hand the
    // allocator an address it never gave out.
    pe_object_free(&stale); // nothing happens
}

TEST(Pe_object, generic_operations_go_through_the_kind)
{
    pe_unit* foot = pe_linunit_new_errext("Foot", nullptr, nullptr, nullptr, 0.3048, nullptr);
    // Name and factor are those of foot, which leaves the kind as the only thing that can make the
    // two unequal.
    pe_unit* degree = pe_angunit_new_errext("Foot", nullptr, nullptr, nullptr, 0.3048, nullptr);
    pe_unit* other = pe_linunit_clone(foot);
    EXPECT_EQ(pe_object_equal(foot, other), 1);
    EXPECT_EQ(pe_object_equal(foot, degree), 0); // kinds share no bit
    char buffer[PE_BUFFER_MAX];
    EXPECT_EQ(pe_object_to_string(foot, buffer), 0);
    EXPECT_STREQ(buffer, "UNIT[\"Foot\",0.3048]");
    EXPECT_EQ(pe_object_to_string(foot, nullptr), -1);
    EXPECT_EQ(pe_object_status(foot), PE_STATUS_NEW);
    EXPECT_EQ(pe_object_authority(foot), nullptr);
    // The call passes no version, yet authver holds one afterwards: the library supplies it.
    pe_object_set_code_authority(foot, 9002, 1, "EPSG", nullptr);
    pe_authority* authority = pe_object_authority(foot);
    ASSERT_NE(authority, nullptr);
    EXPECT_EQ(authority->authcode, 9002);
    EXPECT_STREQ(authority->authver, "8.2.6");
    EXPECT_EQ(pe_object_set_display_name(foot, u"International foot"), 0);
    char16_t label[PE_LABEL_SIZE];
    // Style 3 puts the name first and the display name in parentheses. The label goes through the
    // kind's table, as generic code has to call it.
    pe_kind_ops(PE_TYPE_LINUNIT)->label(foot, 3, label);
    EXPECT_EQ(std::u16string(label), u"Foot (International foot)");
    // A null display name clears the one that was set, and dispname_text then falls back to the
    // object's name.
    EXPECT_EQ(pe_object_set_display_name(foot, nullptr), 0);
    pe_kind_ops(PE_TYPE_LINUNIT)->dispname_text(foot, label);
    EXPECT_EQ(std::u16string(label), u"Foot");
    // A unit is no coordinate system: its type reads 0, and the writer for coordinate systems
    // refuses it.
    EXPECT_EQ(pe_coordsys_type(foot), 0);
    EXPECT_EQ(pe_coordsys_to_string(foot, buffer), -1);
    // A kind can lack a table of operations, so the pointer must be checked before a member is
    // called through it.
    EXPECT_EQ(pe_kind_ops(PE_TYPE_DESCRIPTION), nullptr);
    pe_object_free(foot);
    pe_object_free(degree);
    pe_object_free(other);
}

TEST(Pe_object, names_of_79_bytes_are_kept_and_80_warn_and_are_cut)
{
    const std::string name79(79, 'm');
    pe_err err;
    pe_unit* kept = pe_linunit_new_errext(name79.c_str(), nullptr, nullptr, nullptr, 2.0, &err);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(err.severity, 0);
    EXPECT_EQ(kept->name, name79);
    const std::string name80(80, 'm');
    // One byte more than fits still gives an object. The cut shows only in err, where severity 2
    // marks a warning, so a non-null result alone does not mean the name was kept.
    pe_unit* cut = pe_linunit_new_errext(name80.c_str(), nullptr, nullptr, nullptr, 2.0, &err);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(err.code, 354);
    EXPECT_EQ(err.severity, 2);
    EXPECT_EQ(err.category, 8);
    EXPECT_EQ(cut->name, name79);
    pe_linunit_free(kept);
    pe_linunit_free(cut);
}

// A name cut where blanks stand would end in blanks that the text reader
// trims, and one cut inside a character would not be UTF-8: the cut name
// loses both, so what is written reads back the same.
TEST(Pe_object, a_cut_name_loses_the_blanks_at_the_cut)
{
    // The head is 3 + 72 + 1 = 76 bytes, which leaves three before the cut at 79. In the first two
    // cases those three are blanks and all go. In the third, "xx" takes two and the two-byte
    // character would be split by the cut, so it is dropped and 78 bytes remain.
    const std::string head = "Gre" + std::string(72, 'e') + "(";
    const struct
    {
        std::string text;
        std::string name;
    } cases[] = {
        { "PRIMEM[\"" + head + std::string(7, ' ') + "x\",0.0]", head },
        { "UNIT[\"" + head + "   \t  more\",2.0]", head },
        // Nor does a cut split a character.
        { "PRIMEM[\"" + head + "xx\xc3\xa9\xc3\xa9\",0.0]", head + "xx" },
    };
    for (const auto& [text, name] : cases) {
        pe_err err;
        pe_object* first = pe_object_from_string_errext(text.c_str(), &err);
        ASSERT_NE(first, nullptr) << text << ": " << err.message;
        EXPECT_EQ(std::string(first->name), name) << text;
        // Write, read and write again: both texts must be equal, which fails if reading trims or
        // cuts a name that has already been cut.
        char written[PE_BUFFER_MAX];
        ASSERT_EQ(pe_object_to_string(first, written), 0);
        pe_object* again = pe_object_from_string_errext(written, &err);
        ASSERT_NE(again, nullptr) << written;
        EXPECT_STREQ(again->name, first->name);
        char rewritten[PE_BUFFER_MAX];
        ASSERT_EQ(pe_object_to_string(again, rewritten), 0);
        EXPECT_STREQ(rewritten, written);
        pe_object_free(first);
        pe_object_free(again);
    }
}

// The setters take ownership of the arrays, so the test frees only the block. No expectation
// covers the releases themselves: a leak or a double free shows, if at all, as a crash or under a
// memory checker.
TEST(Pe_object, coefficient_blocks_free_what_they_hold)
{
    pe_coef_block* block = pe_coef_block_new();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->first, nullptr);
    pe_coef_block_set_first(block, pe_allocate(16));
    pe_coef_block_set_first(block, pe_allocate(32)); // the first array is freed
    pe_coef_block_set_third(block, pe_allocate(8));
    pe_coef_block_free(block);
    pe_coef_block_free(pe_coef_block_new()); // arrays never set
    pe_coef_block_free(nullptr);
}

} // namespace pe_object_test
