// Geographic and vertical transformations: reading, writing back, the reader
// errors, equality, clones and exact copies, and the set-up states of the
// method's block.

#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geogtran_copy.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_text_writer.h"
#include "projection/objects/pe_verttran.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace pe_transformations_test {

// The deleter leaves it to pe_object_free to deal with the kind, so one pointer type serves
// geographic and vertical transformations alike, and an object is freed even when an ASSERT leaves
// the test early.
struct Free_object
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
using Object = std::unique_ptr<pe_object, Free_object>;

// The cast is unchecked. The caller must know that the object is of the kind named, and the
// pointer returned is only borrowed: the Object keeps ownership.
template <class Record>
Record* as(const Object& object)
{
    return static_cast<Record*>(object.get());
}

// Failed reads give an empty Object. The error is optional, for reads where only the result
// matters.
Object read(const std::string& text, pe_err* err = nullptr)
{
    return Object(pe_object_from_string_errext(text.c_str(), err));
}

// The writer is picked from the table by the object's own kind. A result other than 0, be it a
// failure or a text too long for the buffer, turns into "<failed>", which matches none of the
// expected texts, so a comparison fails visibly.
std::string written(const pe_object* object, int options = 0)
{
    char buffer[PE_BUFFER_MAX];
    const pe_kind_ops_row* ops = pe_kind_ops(static_cast<int>(object->kind));
    return ops->to_string(object, nullptr, options, sizeof buffer, buffer) == 0 ? buffer : "<failed>";
}

// The search moves on by one character after each hit, so overlapping hits count as well: "aa" is
// found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& word)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// These texts are spelled just as the writer spells them, with 6378137.0 and not 6378137, so a
// test can compare the output with its own input as strings.
const std::string wgs84 = "GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
                          "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]";
const std::string nad27 = "GEOGCS[\"GCS_North_American_1927\",DATUM[\"D_North_American_1927\",SPHEROID["
                          "\"Clarke_1866\",6378206.4,294.9786982]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\","
                          "0.0174532925199433]]";
const std::string translation = "METHOD[\"Geocentric_Translation\"],PARAMETER[\"X_Axis_Translation\",-8.0],"
                                "PARAMETER[\"Y_Axis_Translation\",160.0],PARAMETER[\"Z_Axis_Translation\",176.0]";
// This joins the strings above and must stay below them: constants at namespace scope are built in
// the order they are defined in a file, and an earlier place would join strings not yet built.
const std::string nad27_to_wgs84
    = "GEOGTRAN[\"NAD_1927_To_WGS_1984_1\"," + nad27 + "," + wgs84 + "," + translation + "]";

TEST(Pe_geogtran, reads_writes_back_compares_and_clones)
{
    pe_err err {};
    Object transformation = read(nad27_to_wgs84, &err);
    ASSERT_NE(transformation, nullptr) << err.code << " " << err.message;
    EXPECT_EQ(transformation->kind, static_cast<unsigned>(PE_TYPE_GEOGTRAN));
    EXPECT_EQ(transformation->status, PE_STATUS_STRING);
    EXPECT_EQ(written(transformation.get()), nad27_to_wgs84);
    // The text gives only the method's name. The code 9603 comes from the method that the reader
    // found for it.
    EXPECT_EQ(pe_method_code(pe_geogtran_method(as<pe_geogtran>(transformation))), 9603);

    Object copy(pe_kind_ops(PE_TYPE_GEOGTRAN)->clone(transformation.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(pe_object_equal(transformation.get(), copy.get()), 1);

    // A transformation and its reverse are not the same.
    Object swapped = read("GEOGTRAN[\"NAD_1927_To_WGS_1984_1\"," + wgs84 + "," + nad27 + "," + translation + "]");
    // Name, method and parameters are the same in both, so only the order of the two systems can
    // make them unequal.
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(pe_object_equal(transformation.get(), swapped.get()), 0);

    // Authority and metadata take no part in equality.
    const std::string described = "GEOGTRAN[\"NAD_1927_To_WGS_1984_1\"," + nad27 + "," + wgs84 + "," + translation
        + ",METADATA[\"North America\",-180.0,10.0,-50.0,85.0,0.0,0.0,0.0,0.0],AUTHORITY[\"EPSG\",1173]]";
    Object with_authority = read(described, &err);
    ASSERT_NE(with_authority, nullptr) << err.code << " " << err.message;
    EXPECT_EQ(pe_object_equal(transformation.get(), with_authority.get()), 1);
    // With this option nested authorities are written along with the transformation's own, while
    // the metadata needs no option and is left out only on request.
    const std::string all = written(with_authority.get(), PE_STR_AUTH_ALL);
    EXPECT_EQ(count_of(all, "METADATA["), 1u);
    EXPECT_GT(count_of(all, "AUTHORITY["), 1u) << all; // the method's code, at least, is written too
    EXPECT_EQ(count_of(written(with_authority.get(), PE_STR_NO_METADATA), "METADATA["), 0u);
    const std::string top = written(with_authority.get(), PE_STR_AUTH_TOP);
    EXPECT_EQ(count_of(top, "AUTHORITY["), 1u) << top;
    // The second closing bracket ends the transformation itself, which proves that the one
    // authority written is the outermost and not one of a nested part.
    EXPECT_NE(top.find(",AUTHORITY[\"EPSG\",1173]]"), std::string::npos) << top;
}

TEST(Pe_geogtran, parameters_go_to_their_slots)
{
    const std::string grid = "GEOGTRAN[\"NAD_1927_To_NAD_1983_NADCON\"," + nad27 + "," + wgs84
        + ",METHOD[\"NADCON\"],PARAMETER[\"Dataset_conus\",0.0]]";
    pe_err err {};
    Object transformation = read(grid, &err);
    ASSERT_NE(transformation, nullptr) << err.code << " " << err.message;
    // The slot depends on which parameter it is, not on its place in the text: the only parameter
    // here goes to slot 15, not to slot 0. Code that walks the slots must therefore expect gaps.
    pe_parameter* const* slots = pe_geogtran_parameters(as<pe_geogtran>(transformation));
    ASSERT_NE(slots[15], nullptr);
    EXPECT_STREQ(slots[15]->name, "Dataset_conus");
    // The temporary transformation lives until the end of this statement, so its slots can still
    // be read here, but a pointer to them must not be kept.
    EXPECT_EQ(pe_geogtran_parameters(as<pe_geogtran>(read(nad27_to_wgs84)))[2]->value, 176.0);
}

TEST(Pe_geogtran, reader_errors)
{
    struct Case
    {
        std::string text;
        int code;
        // The function recorded in the error tells who found it. An unknown method name is
        // reported by the method list, and the reader passes that error on unchanged.
        const char* function;
    };
    const char* reader = "pe_geogtran_from_tokens";
    // One system gives 435, none gives 434 and three give 406. A missing method is 439 and a
    // second one 410. Parameters fail in three ways: 424 for a known one that the method doesn't
    // take, 411 for one given twice and 423 for a name that isn't known.
    const Case cases[] = {
        { "GEOGTRAN[\"T\"," + wgs84 + "," + translation + "]", 435, reader },
        { "GEOGTRAN[\"T\"," + translation + "]", 434, reader },
        { "GEOGTRAN[\"T\"," + wgs84 + "," + wgs84 + "," + nad27 + "," + translation + "]", 406, reader },
        { "GEOGTRAN[\"T\"," + nad27 + "," + wgs84 + "]", 439, reader },
        { "GEOGTRAN[\"T\"," + nad27 + "," + wgs84 + "," + translation + ",PARAMETER[\"Scale_Factor\",1.0]]", 424,
            reader },
        { "GEOGTRAN[\"T\"," + nad27 + "," + wgs84 + "," + translation + ",PARAMETER[\"X_Axis_Translation\",1.0]]", 411,
            reader },
        { "GEOGTRAN[\"T\"," + nad27 + "," + wgs84 + "," + translation + ",PARAMETER[\"No_Such\",1.0]]", 423, reader },
        { "GEOGTRAN[\"T\"," + nad27 + "," + wgs84 + ",METHOD[\"Unknown\"]]", 305, "pe_methlist_method_from_name" },
        { "GEOGTRAN[\"T\"," + nad27 + "," + wgs84 + "," + translation + ",METHOD[\"Molodensky\"]]", 410, reader },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new error for each row keeps the code of the row before from passing for this one.
        pe_err err {};
        EXPECT_EQ(pe_object_from_string_errext(c.text.c_str(), &err), nullptr);
        EXPECT_EQ(err.code, c.code);
        EXPECT_STREQ(err.function, c.function);
    }
    pe_err err {};
    EXPECT_EQ(pe_geogtran_from_string_errext(("GEOGTRAN[\"T\"," + nad27 + "," + wgs84 + "," + translation
                                                 + ",PARAMETER[\"X_Axis_Translation\",1.0]]")
                                                 .c_str(),
                  &err),
        nullptr);
    // The message names both the transformation and the parameter that was given twice, which the
    // code alone doesn't tell.
    EXPECT_STREQ(err.message, "T: X_Axis_Translation");
}

// A method with functions of its own under a list name, whose set-up and
// clean-up count their calls.
struct Counting_method
{
    // The hooks are plain functions without a context argument, so the counts and the result to
    // return have to be static. They are shared by all methods made here, hence only one method at
    // a time can be observed.
    static inline int setup_result = 1;
    static inline int setups = 0;
    static inline int cleanups = 0;

    static int points(const pe_geogtran*, const double*, const double*, const double*, int count, double*, double*)
    {
        // Returning the count unchanged reports every point as done, with no coordinate touched.
        return count;
    }
    static int setup(pe_coef_block*, const char*, int, const double*)
    {
        ++setups;
        return setup_result;
    }
    static void cleanup(pe_coef_block*) { ++cleanups; }

    static pe_method* make(bool with_setup)
    {
        // Making a method starts the counts anew and sets the result back to 1. A test that wants
        // another result must therefore set it after this call, or it would be overwritten.
        setups = cleanups = 0;
        setup_result = 1;
        // A function pointer may be stored as another function type, but it must be cast back to
        // its real type before it is called. The signatures above therefore have to agree with
        // what the caller of each hook casts to.
        const auto point_hook = reinterpret_cast<pe_opaque_hook>(&points);
        return pe_method_new_extended("Geocentric_Translation", point_hook, point_hook,
            with_setup ? reinterpret_cast<pe_opaque_hook>(&setup) : nullptr,
            reinterpret_cast<pe_opaque_hook>(&cleanup));
    }
};

// With every parameter the method's list entry takes (at its default).
Object with_method(pe_method* method)
{
    // All slots start as null, and the list entry fills in just those its method takes. If the
    // code has no entry, they stay empty.
    pe_parameter* slots[PE_PARM_MAX] = {};
    if (const pe_method_def* entry = pe_methlist_entry_by_code(pe_method_code(method)))
        entry->parameters(slots);
    // The systems, the method and the filled slots belong to the transformation once it is made,
    // so only the returned Object has to be freed.
    return Object(pe_geogtran_new_errext("T", pe_geogcs_from_string_errext(nad27.c_str(), nullptr, nullptr),
        pe_geogcs_from_string_errext(wgs84.c_str(), nullptr, nullptr), method, slots, nullptr));
}

int state_of(const Object& transformation)
{
    return pe_coef_setup_state(as<pe_geogtran>(transformation)->setup);
}

TEST(Pe_geogtran, setup_keeps_its_block_until_free)
{
    Object transformation = with_method(Counting_method::make(true));
    ASSERT_NE(transformation, nullptr);
    // Building a transformation doesn't run the set-up: state 0 means that it is still to be done.
    EXPECT_EQ(state_of(transformation), 0);
    EXPECT_EQ(pe_geogtran_setup(as<pe_geogtran>(transformation), 0), 1);
    // The second call finds state 1 and reports success without calling the hook again, so the
    // count stays at 1.
    EXPECT_EQ(pe_geogtran_setup(as<pe_geogtran>(transformation), 0), 1);
    EXPECT_EQ(Counting_method::setups, 1);
    EXPECT_EQ(state_of(transformation), 1);
    EXPECT_NE(as<pe_geogtran>(transformation)->setup.block, nullptr);

    Object copy(pe_geogtran_clone(as<pe_geogtran>(transformation)));
    ASSERT_NE(copy, nullptr);
    // A clone doesn't take over the coefficients. It starts at state 0 without a block and has to
    // be set up by itself, so no block ever has two owners.
    EXPECT_EQ(state_of(copy), 0);
    EXPECT_EQ(as<pe_geogtran>(copy)->setup.block, nullptr);
    copy.reset();

    // The count is taken after the clone is gone, so that the difference of 1 comes from freeing
    // the source alone.
    const int cleanups_before = Counting_method::cleanups;
    transformation.reset();
    EXPECT_EQ(Counting_method::cleanups - cleanups_before, 1);
}

TEST(Pe_geogtran, setup_states)
{
    // No set-up function: nothing to prepare, ready at once from then on.
    Object plain = with_method(pe_methlist_method_from_code(9603, nullptr));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(pe_geogtran_setup(as<pe_geogtran>(plain), 0), 1);
    // State 2 differs from 1 in that no hook was run, yet both make the call return 1.
    EXPECT_EQ(state_of(plain), 2);
    EXPECT_EQ(pe_geogtran_setup(as<pe_geogtran>(plain), 0), 1);

    struct Case
    {
        int result;
        bool retried;
    };
    // Anything but 1 makes the call fail with 0, and the hook's result is kept as the state. The
    // results -1 and -2 are final, so the hook runs once over two calls. After 0 or 7 the next
    // call tries again, so it runs twice.
    for (const Case c : { Case { -1, false }, Case { -2, false }, Case { 0, true }, Case { 7, true } }) {
        SCOPED_TRACE(c.result);
        Object transformation = with_method(Counting_method::make(true));
        // This has to come after the method is made, because making it puts the result back to 1.
        Counting_method::setup_result = c.result;
        EXPECT_EQ(pe_geogtran_setup(as<pe_geogtran>(transformation), 0), 0);
        EXPECT_EQ(state_of(transformation), c.result);
        EXPECT_EQ(as<pe_geogtran>(transformation)->setup.block, nullptr);
        EXPECT_EQ(pe_geogtran_setup(as<pe_geogtran>(transformation), 0), 0);
        EXPECT_EQ(Counting_method::setups, c.retried ? 2 : 1);
    }
}

// A copy of a copy whose parts all lie in its one block is made with the
// block at once; one whose parts were changed since (a part of the caller's
// own, a part taken out) is copied part by part. Either way the copy is
// exact, starts with no coefficient block, and outlives its source with
// every part its own.
TEST(Pe_geogtran, copies_of_copies_are_exact_and_their_own)
{
    // This text has one of every part the changes below touch: a second system to replace and an
    // authority to remove, besides metadata and three parameters.
    const std::string text = "GEOGTRAN[\"Small\"," + nad27 + "," + wgs84
        + ",METHOD[\"Geocentric_Translation\"],PARAMETER[\"X_Axis_Translation\",-8.0],"
          "PARAMETER[\"Y_Axis_Translation\",160.0],PARAMETER[\"Z_Axis_Translation\",176.0],"
          "METADATA[\"Somewhere\",-10,20,30,40,0,0,2.5,0],AUTHORITY[\"EPSG\",1234]]";
    const struct
    {
        const char* change;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*apply)(pe_geogtran*);
    } cases[] = {
        { "none", [](pe_geogtran*) {} },
        { "own part",
            [](pe_geogtran* t) {
                // The clone is made before the old system is freed, because it is read from it.
                // The new system lies outside the source's block, while all the other parts are
                // still inside.
                pe_geogcs* own = pe_geogcs_clone(t->geogcs2);
                pe_geogcs_free(t->geogcs2);
                t->geogcs2 = own;
            } },
        { "part taken out",
            [](pe_geogtran* t) {
                pe_authority_free(t->authority);
                // The pointer must be cleared after the free, or freeing the transformation would
                // free the authority a second time.
                t->authority = nullptr;
            } },
    };
    Object parsed = read(text);
    ASSERT_NE(parsed, nullptr);
    const int everything = PE_STR_AUTH_ALL | PE_STR_AUTH_VERSION | PE_STR_DISPNAME_ALL | PE_STR_UNIT_TEXTS;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        // The source is itself a copy, since a transformation that was read from text was not laid
        // out by pe_geogtran_copy. Only from here can the copy made below be taken from a single
        // block.
        Object source(pe_geogtran_copy(as<pe_geogtran>(parsed)));
        ASSERT_NE(source, nullptr);
        pe_geogtran* original = as<pe_geogtran>(source);
        c.apply(original);
        // The set-up gives the source a state other than 0, so the check for 0 on the copy proves
        // that the state was not carried over.
        pe_geogtran_setup(original, 0);
        // The text is kept as a string because it is needed again after the source has been freed.
        const std::string expected = written(source.get(), everything);

        Object copy(pe_geogtran_copy(original));
        ASSERT_NE(copy, nullptr);
        pe_geogtran* duplicate = as<pe_geogtran>(copy);
        EXPECT_EQ(written(copy.get(), everything), expected);
        // Comparing the bytes of the common base also covers fields that the written text doesn't
        // show, such as the status and the alias.
        EXPECT_EQ(std::memcmp(static_cast<const pe_object*>(duplicate), static_cast<const pe_object*>(original),
                      sizeof(pe_object)),
            0);
        EXPECT_EQ(pe_geogtran_equal(duplicate, original), 1);
        EXPECT_EQ(state_of(copy), 0);
        EXPECT_EQ(duplicate->authority == nullptr, original->authority == nullptr);
        // The parts compared lie at different depths, from the transformation's own metadata and
        // parameters down to the spheroid inside the datum, so a copy that shares a nested part
        // fails too.
        EXPECT_NE(duplicate->geogcs1->datum->spheroid, original->geogcs1->datum->spheroid);
        EXPECT_NE(duplicate->geogcs2->angunit, original->geogcs2->angunit);
        EXPECT_NE(duplicate->metadata, original->metadata);
        EXPECT_NE(duplicate->parameters[2], original->parameters[2]);

        source.reset();
        EXPECT_EQ(written(copy.get(), everything), expected);
        // The spheroid is detached, and its pointer cleared so that freeing the copy passes it by.
        // It must still be readable after the rest is gone, which means that memory shared by
        // several parts has to last until the last of them is freed.
        pe_spheroid* spheroid = duplicate->geogcs1->datum->spheroid;
        duplicate->geogcs1->datum->spheroid = nullptr;
        copy.reset();
        EXPECT_EQ(spheroid->axis, 6378206.4);
        pe_spheroid_free(spheroid);
    }
}

const std::string navd88 = "VERTCS[\"NAVD_1988\",VDATUM[\"North_American_Vertical_Datum_1988\"],"
                           "PARAMETER[\"Vertical_Shift\",0.0],PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]]";
const std::string ngvd29 = "VERTCS[\"NGVD_1929\",VDATUM[\"National_Geodetic_Vertical_Datum_1929\"],"
                           "PARAMETER[\"Vertical_Shift\",0.0],PARAMETER[\"Direction\",1.0],UNIT[\"Meter\",1.0]]";
const std::string offset = "VTMETHOD[\"Vertical_Offset\"],PARAMETER[\"Vertical_Offset\",1.5]";
// The projected system serves as a horizontal system, once as a second one too many and once with
// vtmethods that may or may not accept it.
const std::string utm31 = "PROJCS[\"WGS_1984_UTM_Zone_31N\"," + wgs84
    + ",PROJECTION[\"Transverse_Mercator\"],PARAMETER[\"False_Easting\",500000.0],"
      "PARAMETER[\"False_Northing\",0.0],PARAMETER[\"Central_Meridian\",3.0],PARAMETER[\"Scale_Factor\",0.9996],"
      "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";

// A copy holds every field of its source, part for part, and is the
// caller's own: changed or freed part by part in any order, neither touches
// the other. Ten parameters with every extra take more room than one block
// of placed records, so the copy spans two.
TEST(Pe_geogtran, copies_are_exact_and_their_own)
{
    const std::string text = "GEOGTRAN[\"Badekas\"," + nad27 + "," + wgs84
        + ",METHOD[\"Molodensky_Badekas\"],PARAMETER[\"X_Axis_Translation\",-8.0],"
          "PARAMETER[\"Y_Axis_Translation\",160.0],PARAMETER[\"Z_Axis_Translation\",176.0],"
          "PARAMETER[\"X_Axis_Rotation\",0.1],PARAMETER[\"Y_Axis_Rotation\",0.2],"
          "PARAMETER[\"Z_Axis_Rotation\",0.3],PARAMETER[\"Scale_Difference\",1.5],"
          "PARAMETER[\"X_Coordinate_of_Rotation_Origin\",1000.0],"
          "PARAMETER[\"Y_Coordinate_of_Rotation_Origin\",2000.0],"
          "PARAMETER[\"Z_Coordinate_of_Rotation_Origin\",3000.0],"
          "METADATA[\"Somewhere\",-10,20,30,40,0,0,2.5,0],DISPNAME[\"Shifted\"],AUTHORITY[\"EPSG\",1234]]";
    Object source = read(text);
    ASSERT_NE(source, nullptr);
    pe_geogtran* original = as<pe_geogtran>(source);
    // Reading sets PE_STATUS_STRING and these texts give no alias, so both values set by hand can
    // reach the duplicate only if the fields themselves are copied.
    original->status = PE_STATUS_USER;
    std::strcpy(original->alias_name, "Alias");
    pe_geogtran_setup(original, 0);

    Object copy(pe_geogtran_copy(original));
    ASSERT_NE(copy, nullptr);
    pe_geogtran* duplicate = as<pe_geogtran>(copy);
    EXPECT_EQ(pe_geogtran_equal(duplicate, original), 1);
    const int everything = PE_STR_AUTH_ALL | PE_STR_AUTH_VERSION | PE_STR_DISPNAME_ALL | PE_STR_UNIT_TEXTS;
    EXPECT_EQ(written(copy.get(), everything), written(source.get(), everything));
    EXPECT_EQ(std::memcmp(
                  static_cast<const pe_object*>(duplicate), static_cast<const pe_object*>(original), sizeof(pe_object)),
        0);
    EXPECT_EQ(duplicate->setup.block, nullptr);
    EXPECT_EQ(state_of(copy), 0);
    EXPECT_NE(duplicate->geogcs1, original->geogcs1);
    EXPECT_NE(duplicate->metadata, original->metadata);
    // Filled and empty slots must agree place by place. Only filled ones are checked for different
    // addresses, because two empty slots are both null and would compare equal.
    for (int slot = 0; slot < PE_PARM_MAX; ++slot) {
        ASSERT_EQ(duplicate->parameters[slot] == nullptr, original->parameters[slot] == nullptr) << slot;
        if (duplicate->parameters[slot] != nullptr) {
            EXPECT_NE(duplicate->parameters[slot], original->parameters[slot]) << slot;
        }
    }

    // The changes go to three depths: the object itself, the spheroid three parts down and a
    // parameter. Any part still shared would show the new value in the original.
    std::strcpy(duplicate->name, "Changed");
    duplicate->geogcs1->datum->spheroid->axis = 1.0;
    duplicate->parameters[0]->value = 42.0;
    EXPECT_STREQ(original->name, "Badekas");
    EXPECT_EQ(original->geogcs1->datum->spheroid->axis, 6378206.4);
    EXPECT_EQ(original->parameters[0]->value, -8.0);

    // The source goes first, then the copy without its first system, which
    // outlives both.
    source.reset();
    // Both parts are taken out and their pointers cleared before the copy is freed, so from here
    // on the test has to free them itself.
    pe_geogcs* kept = duplicate->geogcs1;
    duplicate->geogcs1 = nullptr;
    pe_parameter* last = duplicate->parameters[9];
    duplicate->parameters[9] = nullptr;
    copy.reset();
    EXPECT_STREQ(kept->name, "GCS_North_American_1927");
    // Slot 9 holds the tenth parameter, the Z coordinate of the rotation origin, 3000.0.
    EXPECT_EQ(last->value, 3000.0);
    pe_parameter_free(last);
    // The value is the 1.0 set above, read after the source, the rest of the copy and the
    // parameter are all gone: freeing one part must not end the life of another.
    EXPECT_EQ(kept->datum->spheroid->axis, 1.0);
    pe_geogcs_free(kept);
    EXPECT_EQ(pe_geogtran_copy(nullptr), nullptr);
}

TEST(Pe_verttran, reads_writes_back_and_compares)
{
    const std::string bare = "VERTTRAN[\"NGVD_1929_To_NAVD_1988\"," + ngvd29 + "," + navd88 + "," + offset + "]";
    pe_err err {};
    Object transformation = read(bare, &err);
    ASSERT_NE(transformation, nullptr) << err.code << " " << err.message;
    EXPECT_EQ(transformation->kind, static_cast<unsigned>(PE_TYPE_VERTTRAN));
    EXPECT_EQ(written(transformation.get()), bare);
    ASSERT_NE(pe_verttran_parameters(as<pe_verttran>(transformation))[0], nullptr);
    EXPECT_EQ(pe_verttran_parameters(as<pe_verttran>(transformation))[0]->value, 1.5);

    // A horizontal system is optional and goes before the two vertical ones.
    const std::string placed
        = "VERTTRAN[\"NGVD_1929_To_NAVD_1988\"," + wgs84 + "," + ngvd29 + "," + navd88 + "," + offset + "]";
    Object with_horizontal = read(placed, &err);
    ASSERT_NE(with_horizontal, nullptr) << err.code << " " << err.message;
    EXPECT_EQ(written(with_horizontal.get()), placed);
    // Unlike authority and metadata, the horizontal system counts in equality, so the clone
    // compared below must have it as well.
    EXPECT_EQ(pe_object_equal(transformation.get(), with_horizontal.get()), 0);

    Object copy(pe_kind_ops(PE_TYPE_VERTTRAN)->clone(with_horizontal.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(pe_object_equal(copy.get(), with_horizontal.get()), 1);
}

TEST(Pe_verttran, reader_errors)
{
    struct Case
    {
        std::string text;
        int code;
    };
    // The checks have an order: without any vertical system the code is 443 even when the method
    // is missing too, and 445 comes only once both systems are there. One system gives 444 and a
    // third 418, a second horizontal one gives 404, and 424 is a parameter that the vtmethod
    // doesn't take.
    const Case cases[] = {
        { "VERTTRAN[\"V\"," + ngvd29 + "," + offset + "]", 444 },
        { "VERTTRAN[\"V\"," + offset + "]", 443 },
        { "VERTTRAN[\"V\"]", 443 },
        { "VERTTRAN[\"V\"," + ngvd29 + "," + navd88 + "]", 445 },
        { "VERTTRAN[\"V\"," + wgs84 + "," + utm31 + "," + ngvd29 + "," + navd88 + "," + offset + "]", 404 },
        { "VERTTRAN[\"V\"," + ngvd29 + "," + navd88 + "," + ngvd29 + "," + offset + "]", 418 },
        { "VERTTRAN[\"V\"," + ngvd29 + "," + navd88 + "," + offset + ",PARAMETER[\"X_Axis_Translation\",1.0]]", 424 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pe_err err {};
        EXPECT_EQ(pe_object_from_string_errext(c.text.c_str(), &err), nullptr);
        EXPECT_EQ(err.code, c.code);
        EXPECT_STREQ(err.function, "pe_verttran_from_tokens");
    }
}

// The vtmethod's list entry says which horizontal systems it works in.
TEST(Pe_verttran, horizontal_kind_must_suit_the_vtmethod)
{
    // The constructor takes over the parts only when it succeeds. After a failure they still
    // belong to the caller, which is why this lambda frees each of them itself.
    const auto build = [](const char* vtmethod, pe_err* err) {
        pe_parameter* slots[PE_PARM_MAX] = {};
        pe_object* projected = pe_object_from_string_errext(utm31.c_str(), nullptr);
        pe_vertcs* from = pe_vertcs_from_string_errext(ngvd29.c_str(), nullptr);
        pe_vertcs* to = pe_vertcs_from_string_errext(navd88.c_str(), nullptr);
        pe_vtmethod* method = pe_vtmethlist_vtmethod_from_name(vtmethod, nullptr);
        // The entry puts the vtmethod's default parameters into their slots. The result of the
        // lookup is used without a check, so the name must be one from the list.
        pe_vtmethlist_entry_by_name(vtmethod)->parameters(slots);
        pe_verttran* made = pe_verttran_new_errext("V", projected, from, to, method, slots, err);
        if (made == nullptr) {
            pe_object_free(projected);
            pe_vertcs_free(from);
            pe_vertcs_free(to);
            pe_vtmethod_free(method);
            // The loop covers the empty slots as well, so pe_parameter_free also gets null here.
            for (pe_parameter* parameter : slots)
                pe_parameter_free(parameter);
        }
        return Object(made);
    };
    pe_err err {};
    // Both calls pass the same projected system and differ only in the vtmethod: VERTCON accepts
    // it, EGM96 works in geographic systems only.
    EXPECT_NE(build("VERTCON", &err), nullptr);
    EXPECT_EQ(build("EGM96", &err), nullptr);
    EXPECT_EQ(err.code, 312);
    EXPECT_EQ(err.category, PE_ERR_CATEGORY_ARGUMENT);
    EXPECT_STREQ(err.message, "V: projcs should be geogcs");
}

TEST(Pe_verttran, free_cleans_up_through_the_vtmethod_once)
{
    // A static variable can be used by a lambda without a capture, which is needed because only
    // such lambdas convert to function pointers. It is set to 0 separately since its
    // initialisation happens once, even when the test is repeated in the same process.
    static int cleanups;
    cleanups = 0;
    // The plus sign turns the lambda into an ordinary function pointer, which the cast to the hook
    // type needs.
    const auto point_hook = reinterpret_cast<pe_opaque_hook>(+[] {});
    const auto cleanup = reinterpret_cast<pe_opaque_hook>(+[](pe_coef_block*) { ++cleanups; });
    pe_parameter* slots[PE_PARM_MAX] = {};
    pe_vtmethlist_entry_by_name("Vertical_Offset")->parameters(slots);
    pe_verttran* transformation = pe_verttran_new_errext("V", nullptr,
        pe_vertcs_from_string_errext(ngvd29.c_str(), nullptr), pe_vertcs_from_string_errext(navd88.c_str(), nullptr),
        pe_vtmethod_new_extended("Vertical_Offset", point_hook, point_hook, nullptr, cleanup), slots, nullptr);
    ASSERT_NE(transformation, nullptr);
    // No set-up was run, and there is no set-up hook either, yet the clean-up is still called. A
    // clean-up hook must therefore cope with a transformation that was never set up.
    pe_verttran_free(transformation);
    EXPECT_EQ(cleanups, 1);
}

} // namespace pe_transformations_test
