// The built-in lists, parameters and projections: list contents and
// lookups, the objects made from entries, reading, writing and equality.

#include "projection/core/pe_errors.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_parameter.h"
#include "projection/objects/pe_projection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace pe_lists_test {

// Hooks of a projection of its own; never called here.
int own_forward(const double*, const double*, int count, double*, int*, double*)
{
    // Reports the whole count as converted and leaves the coordinate arrays alone; the tests below
    // only compare this function's address.
    return count;
}

int own_inverse(const double*, const double*, int count, double*, int*, double*)
{
    return count;
}

// Returns 0 without filling the block. It exists so that a projection can be given a setup hook
// whose address can be read back.
int own_setup(pe_coef_block*, const double*, const double*)
{
    return 0;
}

// Deleter for unique_ptr. It takes a pe_object pointer, so one deleter serves parameters,
// projections and objects from the generic reader, as long as their pointers convert to pe_object.
// unique_ptr skips the deleter when it holds null, so a factory that returned null can be wrapped
// too.
struct Free_object
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
template <class Record>
using Owned = std::unique_ptr<Record, Free_object>;

// Takes over a pointer that a factory or clone call returned and deduces the record type from it.
// Wrap each pointer once only, since two owners would free it twice. List entries (the _def
// records) must not be wrapped: they belong to the lists.
template <class Record>
Owned<Record> own(Record* record)
{
    return Owned<Record>(record);
}

TEST(Pe_lists, sizes_and_telling_entries)
{
    // These totals are fixed numbers, so adding or removing a list entry means changing them here.
    // The projection total, 76, is also the index used for the information list's terminator
    // below.
    EXPECT_EQ(pe_projlist_count(), 76);
    EXPECT_EQ(pe_methlist_count(), 14);
    EXPECT_EQ(pe_htmethlist_count(), 2);
    EXPECT_EQ(pe_vtmethlist_count(), 9);
    EXPECT_EQ(pe_parmlist_count(), 44);
    // Every projection has its information entry, found by code.
    EXPECT_EQ(pe_projinfolist_entry_by_code(43004)->code, 43004);
    // Index 76 is the slot just after the last entry. A null there shows that the information list
    // is as long as the projection list and ends where a walk has to stop.
    EXPECT_EQ(pe_projinfolist[76], nullptr);

    for (const pe_projection_def* const* entry = pe_projlist; *entry != nullptr; ++entry) {
        EXPECT_STREQ((*entry)->authority, "VEXA");
        EXPECT_STREQ((*entry)->version, "10.2.1");
        EXPECT_GE((*entry)->code, 43001);
        EXPECT_LE((*entry)->code, 43147);
        // Comparing pointers, not contents, also catches duplicates: if two entries shared a code
        // or a name, the lookup could return only one of them and the check would fail for the
        // other.
        EXPECT_EQ(pe_projlist_entry_by_code((*entry)->code), *entry) << (*entry)->name;
        EXPECT_EQ(pe_projlist_entry_by_name((*entry)->name), *entry) << (*entry)->name;
        // The first entry has no predecessor, and entry[-1] would read before the array. For the
        // rest, strcmp must be strictly below 0, so names ascend in byte order with no repeats.
        if (entry != pe_projlist) {
            EXPECT_LT(std::strcmp(entry[-1]->name, (*entry)->name), 0) << (*entry)->name;
        }
    }
    EXPECT_STREQ(pe_projlist_entry_by_code(43006)->name, "Transverse_Mercator");
    // Lookup by name ignores case and lets a space stand for an underscore, while the entry keeps
    // its own spelling.
    EXPECT_STREQ(pe_projlist_entry_by_name("transverse mercator")->name, "Transverse_Mercator");
    EXPECT_EQ(pe_projlist_entry_by_code(43000), nullptr);

    const pe_method_def* ntv2 = pe_methlist_entry_by_name("ntv2");
    ASSERT_NE(ntv2, nullptr);
    EXPECT_EQ(ntv2->code, 9615);
    EXPECT_STREQ(ntv2->authority, "EPSG");
    EXPECT_STREQ(ntv2->version, "8.2.6");
    EXPECT_STREQ(pe_methlist_entry_by_code(109601)->name, "Unit_Change");
    EXPECT_STREQ(pe_methlist_entry_by_code(109601)->authority, "VEXA");
    EXPECT_STREQ(pe_htmethlist[0]->name, "2D_Projective_Parametric");
    EXPECT_EQ(pe_htmethlist_entry_by_name("Affine_Parametric")->code, 119624);
    EXPECT_EQ(pe_vtmethlist_entry_by_code(129761)->kind, 0x3u);
    EXPECT_EQ(pe_vtmethlist_entry_by_name("Vertical_Offset")->kind, 0u);
    EXPECT_EQ(pe_vtmethlist_entry_by_name("Unknown"), nullptr);
}

TEST(Pe_parmlist, entries_slots_defaults_and_dataset_names)
{
    struct Row
    {
        const char* name;
        int code;
        int slot;
        double default_value;
        int kinds;
    };
    // A slot does not identify a parameter. Height and Option share slot 15 and even the same
    // kinds value, and False_Easting and Vertical_Shift share slot 0 under different kinds.
    const Row rows[] = { { "False_Easting", 100001, 0, 0.0, 0x2 }, { "Scale_Factor", 100003, 5, 1.0, 0x2 },
        { "Longitude_Of_Center", 100012, 10, -75.0, 0x2 }, { "Height", 100005, 15, 0.0, 0x2 },
        { "Option", 100036, 15, 0.0, 0x2 }, { "Vertical_Shift", 100006, 0, 0.0, 0x8 },
        { "Dataset_", 100047, 15, 0.0, 0x80080 }, { "Interpolation_Type", 100065, 12, 0.0, 0x80000 } };
    for (const Row& row : rows) {
        const pe_parameter_def* entry = pe_parmlist_entry_by_name(row.name);
        ASSERT_NE(entry, nullptr) << row.name;
        EXPECT_EQ(entry->code, row.code);
        EXPECT_EQ(entry->slot, row.slot);
        EXPECT_EQ(entry->default_value, row.default_value);
        EXPECT_EQ(entry->kinds, row.kinds);
        EXPECT_EQ(pe_parmlist_slot_by_code(row.code), row.slot);
        EXPECT_EQ(pe_parmlist_default_by_code(row.code), row.default_value);
    }
    // Slot 0 is a real slot (False_Easting), so an unknown code has to give -1. The default lookup
    // has no such marker: 0.0 for an unknown code looks the same as a real default of 0.
    EXPECT_EQ(pe_parmlist_slot_by_code(1), -1);
    EXPECT_EQ(pe_parmlist_default_by_code(1), 0.0);
    // Names longer than 8 characters that start "dataset_" in any case.
    EXPECT_EQ(pe_parmlist_slot_by_name("DATASET-conus"), 15);
    EXPECT_EQ(pe_parmlist_entry_by_name("dataset_canada/ntv2_0")->code, 100047);
    // Two nulls would also compare equal, but the loop above has already asserted that "Dataset_"
    // is found.
    EXPECT_EQ(pe_parmlist_entry_by_name("Dataset"), pe_parmlist_entry_by_name("Dataset_"));
    // The separator matters, not just the length: "datasetxy" has nine characters, but its eighth
    // is an x, where "DATASET-conus" has a hyphen that counts as the underscore.
    EXPECT_EQ(pe_parmlist_entry_by_name("datasetx"), nullptr);
    EXPECT_EQ(pe_parmlist_entry_by_name("datasetxy"), nullptr);
}

TEST(Pe_projlist, projections_from_code_and_name)
{
    pe_err err {};
    auto by_code = own(pe_projlist_projection_from_code(43006, &err));
    ASSERT_NE(by_code, nullptr);
    EXPECT_STREQ(by_code->name, "Transverse_Mercator");
    // The status records how the object was made: PE_STATUS_CODE when looked up by code,
    // PE_STATUS_STRING when looked up by name, although both calls reach the same entry, 43006.
    EXPECT_EQ(by_code->status, PE_STATUS_CODE);
    EXPECT_STREQ(by_code->authority_name, "VEXA");
    auto by_name = own(pe_projlist_projection_from_name("transverse mercator", &err));
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(by_name->code, 43006);
    EXPECT_EQ(by_name->status, PE_STATUS_STRING);

    // A failed lookup returns null and fills err with the code, the name of the called function
    // and a message that quotes the rejected number.
    EXPECT_EQ(pe_projlist_projection_from_code(42, &err), nullptr);
    EXPECT_EQ(err.code, 217);
    EXPECT_STREQ(err.function, "pe_projlist_projection_from_code");
    EXPECT_STREQ(err.message, "Invalid projection factory code: 42");
    EXPECT_EQ(pe_projlist_projection_from_name("Nowhere", &err), nullptr);
    EXPECT_EQ(err.code, 309);
    EXPECT_EQ(err.category, PE_ERR_CATEGORY_ARGUMENT);
}

TEST(Pe_parmlist, parameters_from_codes)
{
    pe_err err {};
    auto by_code = own(pe_parmlist_parameter_from_code(100003, &err));
    ASSERT_NE(by_code, nullptr);
    EXPECT_EQ(by_code->value, 1.0);
    EXPECT_EQ(by_code->status, PE_STATUS_CODE);
    auto with_value = own(pe_parmlist_parameter_from_code_value(100003, &err, 0.9996));
    ASSERT_NE(with_value, nullptr);
    EXPECT_EQ(with_value->value, 0.9996);
    // Once the caller supplies the value, the status is PE_STATUS_STRING even though the entry was
    // found by its code. Only the plain variant above, which keeps the default of 1.0, gives
    // PE_STATUS_CODE.
    EXPECT_EQ(with_value->status, PE_STATUS_STRING);
    EXPECT_STREQ(with_value->name, "Scale_Factor");
    EXPECT_EQ(pe_parmlist_parameter_from_code_value(7, &err, 1.0), nullptr);
    EXPECT_EQ(err.code, 218);
    EXPECT_STREQ(err.function, "pe_parmlist_parameter_from_code_value");
}

TEST(Pe_parameter, reading_finds_the_list_entry)
{
    pe_err err {};
    auto exact = own(pe_parameter_from_string_errext("PARAMETER[\"Scale_Factor\",0.9996]", &err));
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->code, 100003);
    EXPECT_STREQ(exact->authority_name, "VEXA");
    EXPECT_EQ(exact->status, PE_STATUS_STRING);
    auto loose = own(pe_parameter_from_string_errext("PARAMETER[\"scale factor\",0.9996]", &err));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->code, 100003);
    // An unlisted parameter name is accepted and gets code -1. Projections differ: an unlisted
    // projection name fails to read, as the projection test below shows.
    auto own_name = own(pe_parameter_from_string_errext("PARAMETER[\"My_Factor\",2]", &err));
    ASSERT_NE(own_name, nullptr);
    EXPECT_EQ(own_name->code, -1);
    EXPECT_EQ(own_name->value, 2.0);
    // A grid's dataset parameter is not given the list's code by name.
    auto dataset = own(pe_parameter_new_errext("Dataset_conus", 0.0, nullptr));
    // The list's name lookup does match such names to 100047, so creating a parameter must treat
    // the dataset prefix apart from that lookup.
    EXPECT_EQ(dataset->code, -1);

    EXPECT_EQ(pe_parameter_from_string_errext("PARAMETER[\"False_Easting\"]", &err), nullptr);
    EXPECT_EQ(err.code, 459);

    char text[PE_BUFFER_MAX];
    ASSERT_EQ(pe_parameter_to_string(exact.get(), nullptr, 0, sizeof text, text), 0);
    EXPECT_STREQ(text, "PARAMETER[\"Scale_Factor\",0.9996]");
    // The generic reader knows the keyword too.
    auto generic = own(pe_object_from_string_errext("PARAMETER[\"False_Easting\",500000.0]", &err));
    ASSERT_NE(generic, nullptr);
    ASSERT_EQ(pe_object_to_string(generic.get(), text), 0);
    // A whole number is written with a trailing ".0", so the text that was read comes back
    // unchanged.
    EXPECT_STREQ(text, "PARAMETER[\"False_Easting\",500000.0]");
}

TEST(Pe_parameter, equality)
{
    struct Case
    {
        const char* a;
        double value_a;
        const char* b;
        double value_b;
        int equal;
    };
    // With a folder in the name, only the part after the last "/" counts: the first row compares
    // ntv2.gsb with ntv2.gsb. Without a folder, names match loosely, so ntv2.gsb equals NTV2.gsb.
    // In the 1e-16 row the addend is under half the gap of about 2.2e-16 between 1.0 and the next
    // double, so the sum rounds to exactly 1.0.
    const Case cases[] = {
        { "Dataset_/data/a/ntv2.gsb", 1.0, "Dataset_c:/grids/ntv2.gsb", 1.0, 1 },
        { "Dataset_a/ntv2.gsb", 1.0, "Dataset_b\\ntv2.gsb", 1.0, 0 }, // only "/" separates folders
        { "Dataset_ntv2.gsb", 1.0, "Dataset_NTV2.gsb", 1.0, 1 },
        { "Dataset_a/ntv2.gsb", 1.0, "Dataset_b/NTV2.gsb", 1.0, 0 }, // file names compare exactly
        { "Dataset_x", 1.0, "x", 1.0, 0 },
        { "Scale_Factor", 1.0, "Scale_Factor", 1.0 + 1e-16, 1 },
        { "Scale_Factor", 1.0, "Scale_Factor", 1.000001, 0 },
        { "Scale_Factor", 1.0, "scale factor", 1.0, 1 },
        { "Scale_Factor", 1.0, "False_Easting", 1.0, 0 },
    };
    for (const Case& c : cases) {
        auto a = own(pe_parameter_new_errext(c.a, c.value_a, nullptr));
        auto b = own(pe_parameter_new_errext(c.b, c.value_b, nullptr));
        EXPECT_EQ(pe_parameter_equal(a.get(), b.get()), c.equal) << c.a << " / " << c.b;
        // Equality must not depend on the order of the arguments, which matters most where only
        // one side has a folder or the dataset prefix.
        EXPECT_EQ(pe_parameter_equal(b.get(), a.get()), c.equal) << c.b << " / " << c.a;
    }
    // Null equals nothing, not even another null.
    EXPECT_EQ(pe_parameter_equal(nullptr, nullptr), 0);
}

TEST(Pe_parameter, long_names_clone_and_accessors)
{
    const std::string long_name(80, 'p');
    pe_err err {};
    auto parameter = own(pe_parameter_new_errext(long_name.c_str(), 3.0, &err));
    ASSERT_NE(parameter, nullptr);
    // Error 354 comes with a usable object: the 80 characters are cut to 79. Callers have to test
    // the pointer, since a nonzero code alone does not mean failure.
    EXPECT_EQ(err.code, 354);
    EXPECT_EQ(std::strlen(parameter->name), 79u);
    auto scale = own(pe_parmlist_parameter_from_code(100003, nullptr));
    auto copy = own(pe_parameter_clone(scale.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->code, 100003);
    EXPECT_EQ(copy->status, PE_STATUS_CODE);
    EXPECT_EQ(pe_parameter_equal(copy.get(), scale.get()), 1);
    EXPECT_EQ(pe_parameter_set_value(copy.get(), 2.0), 1);
    EXPECT_EQ(pe_parameter_value(copy.get()), 2.0);
    EXPECT_EQ(pe_parameter_set_value(nullptr, 2.0), 0);
    // The getter's 0.0 for null cannot be told from a stored zero, whereas the setter reports null
    // through its return value.
    EXPECT_EQ(pe_parameter_value(nullptr), 0.0);
}

TEST(Pe_projection, reading_equality_and_hooks)
{
    pe_err err {};
    auto gauss = own(pe_projection_from_string_errext("PROJECTION[\"Gauss_Kruger\"]", &err));
    auto mercator = own(pe_projection_from_string_errext("PROJECTION[\"transverse mercator\"]", &err));
    ASSERT_NE(gauss, nullptr);
    ASSERT_NE(mercator, nullptr);
    EXPECT_EQ(gauss->code, 43005);
    EXPECT_EQ(mercator->code, 43006);
    EXPECT_STREQ(mercator->name, "Transverse_Mercator");
    EXPECT_EQ(mercator->status, PE_STATUS_STRING);
    // The codes differ, 43005 and 43006, yet the two count as equal, so comparing codes cannot
    // replace this call.
    EXPECT_EQ(pe_projection_equal(gauss.get(), mercator.get()), 1);
    EXPECT_EQ(pe_projection_equal(mercator.get(), gauss.get()), 1);
    auto albers = own(pe_projlist_projection_from_code(43007, nullptr));
    EXPECT_EQ(pe_projection_equal(albers.get(), mercator.get()), 0);

    EXPECT_EQ(pe_projection_from_string_errext("PROJECTION[\"Unknown_Projection\"]", &err), nullptr);
    EXPECT_EQ(err.code, 309);
    // The error carries the name of the list function, which shows that the reader passes the
    // lookup on and hands its error back unchanged.
    EXPECT_STREQ(err.function, "pe_projlist_projection_from_name");

    char text[PE_BUFFER_MAX];
    ASSERT_EQ(pe_projection_to_string(gauss.get(), nullptr, 0, sizeof text, text), 0);
    // Being equal to Transverse_Mercator does not change the text: the projection is written under
    // its own name.
    EXPECT_STREQ(text, "PROJECTION[\"Gauss_Kruger\"]");

    // A projection with hooks of its own uses them; its name still finds
    // the list's code when there is one.
    auto own_hooks = own(pe_projection_new_extended(
        "Test_Projection", own_forward, own_inverse, nullptr, nullptr, nullptr, 0, own_setup));
    ASSERT_NE(own_hooks, nullptr);
    EXPECT_EQ(own_hooks->code, -1);
    EXPECT_EQ(pe_projection_forward(own_hooks.get()), &own_forward);
    EXPECT_EQ(pe_projection_setup_hook(own_hooks.get()), &own_setup);
    auto named = own(
        pe_projection_new_extended("Plate_Carree", own_forward, own_inverse, nullptr, nullptr, nullptr, 0, nullptr));
    EXPECT_EQ(named->code, 43001);
    // Same name, different hooks: not the same projection.
    auto listed = own(pe_projlist_projection_from_code(43001, nullptr));
    EXPECT_EQ(pe_projection_equal(named.get(), listed.get()), 0);
    // The clone has to carry the caller's hooks along. If it took those of list entry 43001
    // instead, it would be unequal, as the listed projection above is.
    auto clone = own(pe_projection_clone(named.get()));
    EXPECT_EQ(pe_projection_equal(named.get(), clone.get()), 1);
    // Without forward or inverse the list entry of the name is taken, or
    // nothing.
    auto fallback
        = own(pe_projection_new_extended("Mercator", nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->code, 43004);
    // "Own" is not in the list and brings no hooks, so nothing is left to build from.
    EXPECT_EQ(pe_projection_new_extended("Own", nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr), nullptr);

    // Without hooks of its own a projection takes its list entries' slots.
    const pe_projection_def* entry = pe_projlist_entry_by_code(mercator->code);
    const pe_projinfo_def* info = pe_projinfolist_entry_by_code(mercator->code);
    ASSERT_NE(info, nullptr);
    // The getters hand out the very pointers of the two list entries: forward comes from the
    // projection list, the horizon, properties and extent hooks from the information list with the
    // same code.
    EXPECT_EQ(pe_projection_forward(mercator.get()), entry->forward);
    EXPECT_EQ(pe_projection_hook_horizon_gcs(mercator.get()), info->horizon_gcs);
    EXPECT_EQ(pe_projection_hook_horizon_pcs(mercator.get()), info->horizon_pcs);
    EXPECT_EQ(pe_projection_hook_properties(mercator.get()), info->properties);
    EXPECT_EQ(pe_projection_hook_extent(mercator.get()), info->extent);
    EXPECT_EQ(pe_projection_hook_extent(nullptr), nullptr);
}

TEST(Pe_projection, parameter_validation)
{
    pe_err err {};
    // An array of empty slots is valid input and means that no parameters were given; a null
    // array, tried first, is an error of its own, 330.
    pe_parameter* parameters[PE_PARM_MAX] = {};
    EXPECT_EQ(pe_projection_valid(nullptr, "Grid", 43006, &err), 0);
    EXPECT_EQ(err.code, 330);
    EXPECT_STREQ(err.function, "pe_projection_valid");
    // The earlier failure left 330 in err. Clearing it lets the check for code 0 below prove that
    // the two accepted calls reported nothing.
    pe_err_clear(&err);
    EXPECT_EQ(pe_projection_valid(parameters, "Grid", 0, &err), 1);
    // Code -1 is what a projection with hooks of its own gets when its name is not listed, so
    // there is no entry to check parameters against. A positive code missing from the list, such
    // as 43999, is refused.
    EXPECT_EQ(pe_projection_valid(parameters, "Grid", -1, &err), 1);
    EXPECT_EQ(err.code, 0);
    EXPECT_EQ(pe_projection_valid(parameters, "Grid", 43999, &err), 0);
    EXPECT_EQ(err.code, 349);
    // An entry whose check requires nothing (Fuller's) accepts no
    // parameters, with warnings only; one with required parameters wants
    // them.
    pe_err_clear(&err);
    EXPECT_EQ(pe_projection_valid(parameters, "Grid", 43052, &err), 1);
    // The call returned 1 and still filled err, so the return value decides whether the parameters
    // are accepted, not whether err is set.
    EXPECT_EQ(err.severity, 2);
    pe_err_clear(&err);
    EXPECT_EQ(pe_projection_valid(parameters, "Grid", 43006, &err), 0);
    EXPECT_EQ(err.code, 347);
}

} // namespace pe_lists_test
