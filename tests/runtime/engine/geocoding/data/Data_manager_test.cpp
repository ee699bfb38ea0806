/*
 * Writes small locator files from named parts, loads them with a data manager and checks what it
 * registers. A part's extension decides how it is read, and the parts name their fields by
 * position in the field list, which the manager translates to the configuration's indices through
 * `field_indices`. The helpers build the parts, the file and the parameters; the tests then cover
 * a full load, defaults for missing settings, the dropping of redundant relationships, and
 * failures. After a failed start the manager must hold nothing, must have given its memory back
 * and must be able to start again.
 */
#include "geocoding/data/Data_manager_impl.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/data/Geometry_storage.h"
#include "geocoding/data/Relationship_reverse.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Dictionary_l2.h"
#include "geocoding/search/Relationship.h"
#include "geometry/base/Envelope_1D.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "search/tree_fixture.h"
#include "support/Locator_data_writer.h"
#include "support/dictionary_part_writer.h"
#include "support/geometry_storage_writer.h"
#include "support/locator_part_writer.h"
#include "support/relationship_part_writer.h"
#include "support/sparse_trie_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace Data_manager_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace Geometry = Vexa_runtimecore::Geometry;

using Parts = std::vector<std::pair<std::string, std::string>>;

// Builds the search tree from the keys and writes its node values as a part. `position` is the
// field's place in the field list, not its configuration index.
std::string dictionary_part(std::uint32_t position, std::vector<std::u16string> keys)
{
    return write_dictionary_part(position, geocoding_test::node_values(*Geocoding::build_tree(keys)));
}

// The fields Street, City and Zip, the first with blanks around its name,
// the second with a blank before its type name.
std::string three_fields()
{
    return write_field_list({ { u" Street\t", u"string" }, { u"City", u" string" }, { u"Zip", u"Int" } });
}

// Writes the parts in the given order into one file and returns its path. The static counter gives
// each call in the process a new name, so a file that a manager still has open is never written
// over.
std::string write_locator(const Parts& parts)
{
    static int files = 0;
    Locator_data_writer writer(512, 11);
    for (const auto& [name, data] : parts)
        writer.add_stream(name, data);
    return writer.write("manager_" + std::to_string(++files) + ".lox");
}

Geocoding::Data_manager_parameters parameters_for(const std::string& path)
{
    Geocoding::Data_manager_parameters p;
    p.memory_manager = Geocoding::Memory_manager_impl::create();
    p.path = path;
    // The indices start at 4 so that they differ from the positions 0, 1 and 2 in the file; a
    // value that was not translated shows up at once in the checks.
    p.field_indices = { { "Street", 4 }, { "City", 5 }, { "Zip", 6 } };
    return p;
}

// Adds the fixed amount and the maximum, so that zero means nothing is left registered in either
// form. The minimum and the current amount are fetched only because the call returns all four.
std::uint64_t fixed_memory(Geocoding::Memory_manager& manager)
{
    std::uint64_t min = 0, current = 0, max = 0, fixed = 0;
    manager.get_statistics(min, current, max, fixed);
    return fixed + max;
}

// Every kind of part, some with lower-case extensions.
Parts every_part_kind()
{
    Stored_shape shape;
    shape.parts = { { { 2, 3 }, { 9, 4 } } };
    Geometry_storage_options shapes;
    // The origin puts the shape at x = 100 or more, clear of the 0 to 10 in area.BOUNDS, so the
    // two sources of an extent differ.
    shapes.x_origin = 100;
    const Sparse_trie trie = build_sparse_trie({ { 0, 1 }, { 1, 0 } }, 2, 2);
    return {
        { "streets.fld", three_fields() },
        { "streets.ggd", dictionary_part(0, { u"MAIN", u"OAK" }) },
        { "cities.GGD", dictionary_part(1, { u"BERLIN" }) },
        { "words.GGW", dictionary_part(0, { u"MAIN" }) },
        { "words.wdr", write_relationship_part({ 0 }, { { 0 } }) },
        { "std.STD", dictionary_part(1, { u"BLN" }) },
        { "std.STR", write_relationship_part({ 1 }, { { 0 } }) },
        { "streets.REL", write_relationship_part({ 0, 1 }, { { 1, 2 }, { 3 } }) },
        { "records.REV", write_reverse_relationship_part(2, { { 2, std::vector<std::uint32_t> { 10115, 10117 } } }) },
        { "shapes.SHS", write_geometry_storage({ shape }, shapes) },
        { "pairs.L2D", write_level2_part(0xBEEF, { 0, 1 }, trie.cells) },
        { "area.BOUNDS", write_bounds({ 0, 10, 0, 5, 1, 2, 3, 4 }) },
        { "notes.TXT", "ignored" },
    };
}

// Loads one file holding every kind of part and checks each list by count first, since the entries
// are then read by index. It ends with a second call on the same manager, which must be refused.
TEST(Data_manager, initialize_loads_every_part_kind_and_registers_each)
{
    auto p = parameters_for(write_locator(every_part_kind()));
    // The splitters are looked up by configuration index, so seven entries are needed to reach the
    // highest one, 6. Entry 4 belongs to Street, the field of words.GGW.
    p.word_splitters = std::vector<std::u16string>(7);
    p.word_splitters[4] = u"-/";
    Geocoding::Data_manager_impl manager;
    manager.initialize(p);
    EXPECT_TRUE(manager.is_initialized());
    // Field types by configuration index: the type name is not trimmed.
    EXPECT_EQ(manager.get_field_type(4), 1);
    // City's type is written " string", and the blank keeps it from matching, so it gets 0 like
    // index 0, which is no field here at all. Street is found although its name has blanks around
    // it, because names are trimmed.
    EXPECT_EQ(manager.get_field_type(5), 0);
    EXPECT_EQ(manager.get_field_type(6), 2);
    EXPECT_EQ(manager.get_field_type(0), 0);

    // Only the two GGD parts count here; the GGW and STD dictionaries are kept in the internal
    // list checked below.
    ASSERT_EQ(manager.get_dictionary_count(), 2);
    // A dictionary's id is the translated index: position 0 in the part gives 4 and position 1
    // gives 5.
    EXPECT_EQ(manager.get_dictionary(0)->id(), 4u);
    EXPECT_EQ(manager.get_dictionary(0)->key_count(), 2u);
    EXPECT_EQ(manager.get_dictionary(1)->id(), 5u);
    ASSERT_EQ(manager.internal_dictionaries().size(), 2u);
    // Kind 1 is the dictionary from the GGW part and kind 2 the one from the STD part.
    EXPECT_EQ(manager.internal_dictionaries()[0].kind, 1);
    EXPECT_EQ(manager.internal_dictionaries()[0].word_splitters, u"-/");
    EXPECT_EQ(manager.internal_dictionaries()[1].kind, 2);
    ASSERT_EQ(manager.get_relationship_count(), 1);
    EXPECT_EQ(manager.get_relationship(0)->field_position(1), 5u);
    ASSERT_EQ(manager.get_reverse_relationship_count(), 1);
    std::u16string zip;
    // Row 1 of the only column holds the second value of the list, and the stored integer comes
    // back as text.
    ASSERT_TRUE(manager.get_reverse_relationship(0)->get_text(1, 0, zip));
    EXPECT_EQ(zip, u"10117");
    EXPECT_EQ(manager.get_reverse_relationship(0)->field_position(0), 6u);
    ASSERT_EQ(manager.get_geometry_storage_count(), 1);
    EXPECT_EQ(manager.get_geometry_storage(0)->geometry_count(), 1u);
    ASSERT_EQ(manager.get_l2_dictionary_count(), 1);
    // The header value passes through unchanged, while the columns are translated like other field
    // positions: column 1 names position 1, so 5.
    EXPECT_EQ(manager.get_l2_dictionary(0)->header_value(), 0xBEEFu);
    EXPECT_EQ(manager.get_l2_dictionary(0)->column_dictionary(1), 5u);

    // The geometry storage's extent wins over the bounds.
    ASSERT_TRUE(manager.get_extent());
    // area.BOUNDS is in the file as well, so this also proves that it did not replace the
    // storage's extent.
    EXPECT_EQ(manager.get_extent(), manager.get_geometry_storage(0)->extent());
    EXPECT_GT(fixed_memory(*p.memory_manager), 0u);

    try {
        manager.initialize(p);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Data manager is already initialized");
    }
}

// Covers what the manager falls back on: a blank as splitter when none are set, the bounds part
// when there is no geometry storage, and no extent when there is neither.
TEST(Data_manager, word_splitters_default_to_a_space_and_bounds_are_normalised)
{
    const double nan = std::nan("");
    Parts parts = every_part_kind();
    // The storage has to go, since its extent would hide the bounds.
    parts.erase(std::remove_if(parts.begin(), parts.end(), [](const auto& part) { return part.first == "shapes.SHS"; }),
        parts.end());
    for (auto& part : parts)
        if (part.first == "area.BOUNDS")
            part.second = write_bounds({ 10, 0, 5, 1, nan, 2, 4, nan });
    auto p = parameters_for(write_locator(parts));
    Geocoding::Data_manager_impl manager;
    manager.initialize(p);
    EXPECT_EQ(manager.internal_dictionaries()[0].word_splitters, u" ");
    const auto extent = manager.get_extent();
    ASSERT_TRUE(extent);
    Geometry::Envelope_2D xy;
    extent->query_envelope_2D(xy);
    EXPECT_EQ(xy.xmin, 0);
    EXPECT_EQ(xy.xmax, 10);
    EXPECT_EQ(xy.ymin, 1);
    EXPECT_EQ(xy.ymax, 5);
    // A NaN in first place stays there and leaves the other end alone: NaN, 2 loads as it is. In
    // second place it takes the whole interval with it: 4, NaN loads as two NaNs.
    EXPECT_TRUE(std::isnan(extent->query_interval(Geometry::Semantics::z, 0).vmin));
    EXPECT_EQ(extent->query_interval(Geometry::Semantics::z, 0).vmax, 2);
    EXPECT_TRUE(std::isnan(extent->query_interval(Geometry::Semantics::m, 0).vmin));
    EXPECT_TRUE(std::isnan(extent->query_interval(Geometry::Semantics::m, 0).vmax));

    Geocoding::Data_manager_impl bare;
    bare.initialize(parameters_for(write_locator({ { "a.FLD", three_fields() } })));
    EXPECT_FALSE(bare.get_extent());
}

// A relationship is redundant when another one covers all its fields and at least one more. The
// order of the fields does not matter.
TEST(Data_manager, redundant_relationships_are_skipped_only_beside_a_strict_superset)
{
    // The fields of ab and ba are both {0, 1}, and abc has {0, 1, 2}, so with the option on only
    // abc is left.
    const Parts ab_abc = { { "a.FLD", three_fields() }, { "ab.REL", write_relationship_part({ 0, 1 }, { { 1 } }) },
        { "abc.REL", write_relationship_part({ 2, 0, 1 }, { { 1 } }) },
        { "ba.rel", write_relationship_part({ 1, 0 }, { { 1 } }) } };
    // Without abc the two sets are equal and neither is a strict superset, so both stay. Dropping
    // one for the other here could drop both.
    const Parts ab_ab = { ab_abc[0], ab_abc[1], ab_abc[3] };
    struct Case
    {
        // Held by reference, so the part lists above have to outlive the cases.
        const Parts& parts;
        bool exclude;
        int expected;
    };
    for (const Case& c : { Case { ab_abc, true, 1 }, Case { ab_abc, false, 3 }, Case { ab_ab, true, 2 } }) {
        auto p = parameters_for(write_locator(c.parts));
        p.exclude_redundant_relations = c.exclude;
        Geocoding::Data_manager_impl manager;
        manager.initialize(p);
        EXPECT_EQ(manager.get_relationship_count(), c.expected);
        if (c.expected == 1) {
            // The one left must be the three-field relationship, not just any of the three.
            EXPECT_EQ(manager.get_relationship(0)->field_count(), 3u);
        }
    }
}

// Each case spoils one thing in otherwise good parameters and starts the manager. The loop then
// checks the kind of failure, its text where one is given, and that the same manager object can
// still load a good file.
TEST(Data_manager, failures_give_their_texts_and_release_the_file_and_the_registered_parts)
{
    // The list is taken by value, so `base` stays as it is for the next case and calls can be
    // nested to add two parts.
    auto with = [](Parts parts, const std::string& name, const std::string& data) {
        parts.emplace_back(name, data);
        return parts;
    };
    // The smallest good file: a field list and one dictionary on position 0. It must load with
    // exactly one dictionary at the end of each round.
    const Parts base = { { "a.FLD", three_fields() }, { "a.GGD", dictionary_part(0, { u"MAIN" }) } };
    struct Case
    {
        const char* what;
        std::function<void(Geocoding::Data_manager_impl&, Geocoding::Data_manager_parameters&)> run;
        const char* text; // null: a geocoding or common exception kind checked by `what`
    };
    const std::vector<Case> cases {
        { "no memory manager",
            [](auto& m, auto& p) {
                p.memory_manager.reset();
                m.initialize(p);
            },
            "Memory manager is not set" },
        { "no file",
            [](auto& m, auto& p) {
                p.path += ".missing";
                m.initialize(p);
            },
            nullptr },
        { "no field list",
            [](auto& m, auto& p) {
                p.path = write_locator({ { "a.GGD", dictionary_part(0, { u"MAIN" }) } });
                m.initialize(p);
            },
            nullptr },
        { "no fields",
            [](auto& m, auto& p) {
                p.path = write_locator({ { "a.FLD", write_field_list({}) } });
                m.initialize(p);
            },
            nullptr },
        { "unknown field",
            [](auto& m, auto& p) {
                // The file still lists Zip, but the parameters no longer give it an index.
                p.field_indices.erase("Zip");
                m.initialize(p);
            },
            nullptr },
        { "dictionary past the fields",
            [&](auto& m, auto& p) {
                // The three fields have positions 0 to 2, so 3 is the first one past them.
                p.path = write_locator(with(base, "b.GGD", dictionary_part(3, { u"X" })));
                m.initialize(p);
            },
            nullptr },
        { "internal counts differ",
            [&](auto& m, auto& p) {
                // There is one internal dictionary and no internal relationship, so the counts are
                // 1 and 0.
                p.path = write_locator(with(base, "w.GGW", dictionary_part(0, { u"MAIN" })));
                m.initialize(p);
            },
            "Internal relationships number does not match number of internal dictionaries" },
        { "relationship on another field",
            [&](auto& m, auto& p) {
                // The counts agree here, 1 and 1, so loading gets past that check and fails on the
                // fields: the dictionary is on position 0 and the relationship on 1.
                p.path = write_locator(with(with(base, "w.GGW", dictionary_part(0, { u"MAIN" })), "w.WDR",
                    write_relationship_part({ 1 }, { { 0 } })));
                m.initialize(p);
            },
            "Internal dictionary does not have matching internal relationship" },
        { "no first-level dictionary",
            [&](auto& m, auto& p) {
                // Dictionary and relationship agree on position 2, but the only GGD dictionary of
                // `base` is on position 0, so the pair has nothing to attach to.
                p.path = write_locator(with(with(base, "w.STD", dictionary_part(2, { u"X" })), "w.STR",
                    write_relationship_part({ 2 }, { { 0 } })));
                m.initialize(p);
            },
            "Internal dictionary/relationship does not match any L1 dictionary" },
    };
    const std::string good = write_locator(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = parameters_for(good);
        // A second owner is kept because the first case resets the pointer in the parameters, and
        // the memory is still read after the failure.
        const auto manager_memory = p.memory_manager;
        Geocoding::Data_manager_impl manager;
        try {
            c.run(manager, p);
            ADD_FAILURE() << "initialised";
        } catch (const Geocoding::Unsupported_file_format_exception&) {
            // Cases without a text that do not fail with one of the next two types must end here.
            // A case that has a text and still throws this type is reported.
            EXPECT_EQ(c.text, nullptr);
        } catch (const Geocoding::Invalid_locator_properties_exception&) {
            EXPECT_STREQ(c.what, "unknown field");
        } catch (const Vexa_runtimecore::Common::File_not_found_exception&) {
            EXPECT_STREQ(c.what, "no file");
        } catch (const std::exception& error) {
            // This handler has to come last, as it takes every standard exception. A case without
            // a text landing here failed with the wrong type, and the assertion prints what was
            // thrown instead.
            ASSERT_NE(c.text, nullptr) << error.what();
            EXPECT_STREQ(error.what(), c.text);
        }
        // Nothing stays registered, and the manager can start again.
        EXPECT_FALSE(manager.is_initialized());
        EXPECT_EQ(manager.get_dictionary_count(), 0);
        EXPECT_EQ(fixed_memory(*manager_memory), 0u);
        // The parameters are built anew, with another memory manager, because the case may have
        // changed the ones in `p`.
        manager.initialize(parameters_for(good));
        EXPECT_EQ(manager.get_dictionary_count(), 1);
    }
}

} // namespace Data_manager_test
