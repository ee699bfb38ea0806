// Objects by factory code: code ranges, database entries, the
// built-in database and its tables, objects from records, code changes and
// name searches, data files under the data home.

#include "projection/core/pe_synonyms.h"
#include "projection/core/pe_text_compare.h"
#include "projection/database/pe_builtin_driver.h"
#include "projection/database/pe_builtin_search.h"
#include "projection/database/pe_builtin_tables.h"
#include "projection/database/pe_code_change.h"
#include "projection/database/pe_code_ranges.h"
#include "projection/database/pe_data_files.h"
#include "projection/database/pe_database.h"
#include "projection/database/pe_factory.h"
#include "projection/database/pe_object_from_record.h"
#include "projection/objects/pe_datum.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_unit.h"
#include "projection/objects/pe_vertcs.h"
#include "projection/objects/pe_verttran.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace pe_factory_test {

// Owns an object through its common base. Tests cast the pointer to the concrete type to reach its
// parts; those parts belong to the object and are not freed separately.
struct Object_free
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
using Object = std::unique_ptr<pe_object, Object_free>;

// Asks the factory for one object. Kind 0 leaves the choice of kind to the code, which works only
// when the code points to a single kind. A failed call gives an empty Object, and err may be left
// out when the reason does not matter.
Object by_code(int kind, int code, pe_err* err = nullptr)
{
    return Object(pe_factory_by_type_errext(kind, code, err));
}

// Kinds are bits, so a query may ask for several at once: 3 is 1 and 2 together. Ranges of
// different kinds overlap, as 4326 is valid for 1 and for 2, whereas 102100 is valid for 2 only. A
// valid code only lies in a range; it need not belong to an existing object.
TEST(Code_ranges, valid_for_type_follows_the_range_table)
{
    struct Case
    {
        int kind;
        int code;
        int valid;
    };
    const Case cases[] = { { 1, 4326, 1 }, { 2, 4326, 1 }, { 1, 102100, 0 }, { 2, 102100, 1 }, { 3, 4326, 1 },
        { 0x60, 6326, 1 }, { 0x300, 9102, 1 }, { 1, 1023, 0 }, { 1, 210100, 0 }, { 0x4000000, 109401, 1 },
        // Geocentric systems have no ranges: no code is theirs.
        { 0x4, 4978, 0 }, { 0x4, 204978, 0 } };
    for (const Case& c : cases)
        EXPECT_EQ(pe_code_valid_for_type(c.kind, c.code), c.valid) << c.kind << " " << c.code;
    EXPECT_EQ(pe_kind_of_code(9001), PE_TYPE_LINUNIT);
    EXPECT_EQ(pe_kind_of_code(102100), PE_TYPE_PROJCS);
    // A code outside the ranges of all kinds gives 0, which is no kind.
    EXPECT_EQ(pe_kind_of_code(500), 0);
    const pe_code_range* range = pe_code_range_find(PE_TYPE_GEOGCS, 4326);
    ASSERT_NE(range, nullptr);
    EXPECT_STREQ(range->authority_name, "EPSG");
    EXPECT_STREQ(range->authority_version, "8.2.6");
}

// Follows the parts down from the system to its datum, spheroid and prime meridian, to show that
// one code brings in the whole tree and not just the top object.
TEST(Factory, builds_objects_with_all_their_parts)
{
    Object gcs = by_code(1, 4326);
    ASSERT_NE(gcs, nullptr);
    EXPECT_STREQ(gcs->name, "GCS_WGS_1984");
    EXPECT_STREQ(gcs->authority_name, "EPSG");
    EXPECT_EQ(gcs->status, PE_STATUS_CODE);
    const pe_datum* datum = pe_geogcs_datum(reinterpret_cast<pe_geogcs*>(gcs.get()));
    ASSERT_NE(datum, nullptr);
    EXPECT_STREQ(datum->name, "D_WGS_1984");
    EXPECT_STREQ(pe_datum_spheroid(datum)->name, "WGS_1984");
    EXPECT_DOUBLE_EQ(pe_spheroid_axis(pe_datum_spheroid(datum)), 6378137.0);
    EXPECT_STREQ(pe_geogcs_primem(reinterpret_cast<pe_geogcs*>(gcs.get()))->name, "Greenwich");

    // Zone 33 has its central meridian at 33 * 6 - 183 = 15 degrees, the value expected in slot 2.
    // Slots are fixed per parameter and may be empty, hence the null checks before the values are
    // read.
    Object utm = by_code(2, 32633);
    ASSERT_NE(utm, nullptr);
    auto* projcs = reinterpret_cast<pe_projcs*>(utm.get());
    EXPECT_STREQ(projcs->projection->name, "Transverse_Mercator");
    ASSERT_NE(projcs->parameters[0], nullptr);
    EXPECT_DOUBLE_EQ(projcs->parameters[0]->value, 500000.0);
    ASSERT_NE(projcs->parameters[2], nullptr);
    EXPECT_DOUBLE_EQ(projcs->parameters[2]->value, 15.0);
    EXPECT_DOUBLE_EQ(projcs->parameters[5]->value, 0.9996);
    EXPECT_STREQ(projcs->linunit->name, "Meter");

    // 9001 lies in the linear units' range, so kind 0 is enough to find it.
    Object meter = by_code(0, 9001);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->kind, static_cast<std::uint32_t>(PE_TYPE_LINUNIT));
}

// Asking for the replaced code 102100 gives an object that carries the new code 3857. Its status
// is the only sign on the object that a change took place.
TEST(Factory, code_change_gives_the_new_object)
{
    Object web = by_code(0, 102100);
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(web->kind, static_cast<std::uint32_t>(PE_TYPE_PROJCS));
    EXPECT_EQ(web->code, 3857);
    EXPECT_EQ(web->status, PE_STATUS_CODECHANGE);
    EXPECT_STREQ(web->name, "WGS_1984_Web_Mercator_Auxiliary_Sphere");

    // first receives the code asked about with its authority, and second the code that takes its
    // place.
    pe_code_change_result first {};
    pe_code_change_result second {};
    ASSERT_EQ(pe_code_change_info(PE_TYPE_PROJCS, 102100, &first, &second), 0);
    EXPECT_EQ(first.code, 102100);
    EXPECT_STREQ(first.authority_name, "VEXA");
    EXPECT_EQ(second.code, 3857);
    // This form takes no kind and is asked from the other end, with the new code 3857; it still
    // finds the change. A code that takes part in no change gives -1, as 4326 does below.
    EXPECT_EQ(pe_coordsys_code_change_info(3857, &first, &second), 0);
    EXPECT_EQ(pe_code_change_info(PE_TYPE_GEOGCS, 4326, &first, &second), -1);
}

// The caller's error record says why a code gave nothing.
TEST(Factory, failures_fill_the_error_record)
{
    struct Case
    {
        int kind;
        int code;
        int error;
    };
    // The four ways to fail, in order: 4326 without a kind fits several kinds; 500 fits none;
    // 102100 is outside the ranges of kind 1; 204001 is inside them, but no database holds it.
    const Case cases[] = { { 0, 4326, 226 }, { 0, 500, 225 }, { 1, 102100, 201 }, { 1, 204001, 203 } };
    for (const Case& c : cases) {
        pe_err err {};
        EXPECT_EQ(by_code(c.kind, c.code, &err), nullptr);
        EXPECT_EQ(err.code, c.error) << c.kind << " " << c.code;
        // The name reported is that of the factory's entry, whatever step found the failure.
        EXPECT_STREQ(err.function, "pe_factory_by_type_errext");
    }
}

TEST(Database_request, parses_names_locations_and_options)
{
    // One request is parsed into several times without being cleared, so a parse has to set each
    // field itself and leave nothing from the text before.
    pe_database_request request;
    ASSERT_EQ(pe_database_request_parse(&request, "x@", 0), 0);
    EXPECT_STREQ(request.name, "x");
    EXPECT_STREQ(request.location, "");
    // Without an option list the request covers all object kinds and all four record kinds (15 = 1
    // + 2 + 4 + 8) and has the user status.
    EXPECT_EQ(request.object_kinds, PE_ALL_KINDS);
    EXPECT_EQ(request.record_kinds, 15);
    EXPECT_EQ(request.status, PE_STATUS_USER);
    // Outer blanks and the pe_db_ prefix are not part of the name, so this is the database x
    // again.
    ASSERT_EQ(pe_database_request_parse(&request, " pe_db_x ", 0), 0);
    EXPECT_STREQ(request.name, "x");
    ASSERT_EQ(pe_database_request_parse(&request, "mydb@c:\\geo(loaddata,objtypes=gcs+pcs,restrict,useronly)", 0), 0);
    EXPECT_STREQ(request.name, "mydb");
    EXPECT_STREQ(request.location, "c:\\geo");
    // gcs and pcs are kinds 1 and 2, which gives the mask 3. The words that are not lists each set
    // one bit in options.
    EXPECT_EQ(request.object_kinds, 3);
    EXPECT_EQ(request.options, PE_DB_LOADDATA | PE_DB_RESTRICT | PE_DB_USERONLY);
    EXPECT_EQ(pe_database_request_parse(&request, "", 0), -1);
    EXPECT_EQ(pe_database_kinds_from_text("-vtm"), 0x7e80fff & ~0x100000);
    // An empty list stands for everything, not for nothing. Naming obj and syn leaves two of the
    // four bits, 1 + 8 = 9.
    EXPECT_EQ(pe_database_record_kinds_from_text(""), 15);
    EXPECT_EQ(pe_database_record_kinds_from_text("obj+syn"), 9);
}

// Opening is idempotent: an equal request returns the id already given out and adds no second
// database. Ids of open databases are above 0, which leaves -1 free for a request that cannot be
// opened.
TEST(Database_list, same_request_gives_the_same_database)
{
    pe_database_init();
    pe_database_request request;
    ASSERT_EQ(pe_database_request_parse(&request, "more/builtin.tables@a(objtypes=gcs+pcs)", 0), 0);
    const int first = pe_database_open(&request);
    EXPECT_GT(first, 0);
    EXPECT_EQ(pe_database_open(&request), first);
    ASSERT_EQ(pe_database_request_parse(&request, "nosuchdriver", 0), 0);
    EXPECT_EQ(pe_database_open(&request), -1);
}

// Writing is refused twice over: at opening when the writable option is set, and at each write on
// a database opened for reading.
TEST(Builtin_driver, refuses_every_write)
{
    pe_database db {};
    db.options = PE_DB_WRITABLE;
    pe_err err {};
    const pe_database_ops* ops = pe_builtin_driver();
    EXPECT_EQ(ops->open(&db, &err), -1);
    EXPECT_EQ(err.code, 502);
    // The same record is tried again with the option removed, so the option alone decides between
    // failure and success. Opening also fills in the location.
    db.options = 0;
    ASSERT_EQ(ops->open(&db, &err), 0);
    EXPECT_STREQ(db.location, "builtin");
    pe_factory_record record {};
    // Cleared so that the 502 expected next must come from add_record and cannot be left over from
    // the refused opening.
    err = {};
    EXPECT_EQ(ops->add_record(&db, PE_TYPE_GEOGCS, 1, &record, &err), -1);
    EXPECT_EQ(err.code, 502);
    EXPECT_EQ(ops->create_table(&db, PE_TYPE_GEOGCS, 1, nullptr), -1);
}

// Calls the driver's functions directly, past the database list and the factory, on a zeroed
// database that was not opened. The counts are exact, so adding or removing a built-in row of
// these kinds means changing them here.
TEST(Builtin_driver, counts_reads_and_searches_its_tables)
{
    pe_database db {};
    const pe_database_ops* ops = pe_builtin_driver();
    EXPECT_EQ(ops->count(&db, PE_TYPE_PROJECTION, 1), 76);
    EXPECT_EQ(ops->count(&db, PE_TYPE_METHOD, 1), 14);
    EXPECT_EQ(ops->count(&db, PE_TYPE_VTMETHOD, 1), 9);
    EXPECT_EQ(ops->count(&db, PE_TYPE_HTMETHOD, 1), 2);
    EXPECT_EQ(ops->count(&db, PE_TYPE_PARAMETER, 1), 44);

    pe_factory_record record {};
    // read takes a row number that starts at 0. The row count itself is therefore the first number
    // past the end and gives -1.
    ASSERT_EQ(ops->read(&db, PE_TYPE_AREAINFO, 1, 0, &record), 0);
    EXPECT_EQ(record.code, 4143);
    EXPECT_EQ(record.body.object_kind, PE_TYPE_GEOGCS);
    EXPECT_STREQ(record.name, "Abidjan 1987");
    EXPECT_STREQ(record.body.path, "Geographic Coordinate Systems/Africa");
    EXPECT_EQ(ops->read(&db, PE_TYPE_AREAINFO, 1, ops->count(&db, PE_TYPE_AREAINFO, 1), &record), -1);
    const int key[2] = { PE_TYPE_GEOGCS, 4326 };
    EXPECT_EQ(ops->search(&db, PE_TYPE_AREAINFO, 1, key, PE_KEY_KIND_CODE, &record), -1);

    // Cleared before each search, so that a field the driver does not fill cannot pass with the
    // value of the row before.
    record = {};
    // For this form of key the array holds the kind first and the code second; with PE_KEY_CODE,
    // further down, the key is a single code.
    const int area[2] = { PE_TYPE_METADATA, 1024 };
    ASSERT_EQ(ops->search(&db, PE_TYPE_METADATA, 1, area, PE_KEY_KIND_CODE, &record), 0);
    EXPECT_STREQ(record.name, "Afghanistan");
    EXPECT_STREQ(record.authority_version, "8.2.6");
    EXPECT_EQ(record.body.accuracy, 999.0);

    record = {};
    const int description[2] = { PE_TYPE_GEOGCS, 3819 };
    ASSERT_EQ(ops->search(&db, PE_TYPE_DESCRIPTION, 1, description, PE_KEY_KIND_CODE, &record), 0);
    // Descriptions are UTF-16 text, so they are compared as a u16string and not with the char
    // macros.
    EXPECT_EQ(std::u16string(record.body.description), u"Hungarian Datum 1909");

    // Parameters land in their slots whatever their order in the row.
    record = {};
    const int utm = 32633;
    ASSERT_EQ(ops->search(&db, PE_TYPE_PROJCS, 1, &utm, PE_KEY_CODE, &record), 0);
    EXPECT_EQ(record.body.parameters[0].code, 100001);
    // Slot 5 belongs to 100003, the scale factor, just as it does for rows read from text.
    EXPECT_EQ(record.body.parameters[5].code, 100003);
    EXPECT_EQ(record.body.parameters[5].value, 0.9996);
}

// A name decides on one kind. Digits can only say which kinds have the code in their ranges, so
// 4326 yields four bits at once, and the blanks in front of it are skipped.
TEST(Code_names, text_and_codes_map_both_ways)
{
    struct Case
    {
        const char* text;
        int code;
        int kind;
    };
    const Case cases[] = { { "PE_GCS_ABIDJAN_1987", 4143, PE_TYPE_GEOGCS }, { "PE_U_MINUTE", 9103, PE_TYPE_ANGUNIT },
        { "PE_GCS_CARTHAGE_DEGREE", 4223, PE_TYPE_GEOGCS }, { "PE_PRJ_AITOFF", 43043, PE_TYPE_PROJECTION },
        { "PE_GCS_NO_SUCH_SYSTEM", 0, 0 }, { "XX_NOTHING", 0, 0 }, { "  4326", 4326, 0x80 | 0x8 | 0x2 | 0x1 } };
    for (const Case& c : cases) {
        // Starts at a value that is never expected, so the 0 of an unknown name must really have
        // been written.
        int kind = -1;
        EXPECT_EQ(pe_factory_code_from_text(c.text, &kind), c.code) << c.text;
        EXPECT_EQ(kind, c.kind) << c.text;
    }
    char buffer[PE_NAME_LEN];
    // Returns 0 when a code name was found and 1 when the buffer holds plain digits instead. The
    // buffer is usable in both cases.
    EXPECT_EQ(pe_factory_code_to_text(PE_TYPE_GEOGCS, 4143, buffer), 0);
    EXPECT_STREQ(buffer, "PE_GCS_ABIDJAN_1987");
    EXPECT_EQ(pe_factory_code_to_text(PE_TYPE_GEOGCS, 204999, buffer), 1);
    EXPECT_STREQ(buffer, "204999");
}

// The result is the kind of the object found, not the mask asked for: a search over all coordinate
// systems answers with PE_TYPE_GEOGCS for WGS 84. The record then supplies the code.
TEST(Name_search, follows_the_epsg_synonyms)
{
    pe_factory_record record;
    EXPECT_EQ(pe_factory_find_by_name(PE_TYPE_PROJCS, "WGS 84 / UTM zone 33N", &record), PE_TYPE_PROJCS);
    EXPECT_EQ(record.code, 32633);
    EXPECT_EQ(pe_factory_find_by_name(PE_TYPE_COORDSYS, "WGS 84", &record), PE_TYPE_GEOGCS);
    EXPECT_EQ(record.code, 4326);
    // After the first search the lookups go through the databases and agree
    // with the engine's own rows.
    char out[PE_NAME_LEN];
    char alias[PE_NAME_LEN];
    // An empty dialect still finds the engine's own synonyms, and the same alias may be known in
    // several dialects. A name without any match comes back unchanged, so a caller cannot tell
    // from the result alone whether it was canonical or unknown.
    EXPECT_STREQ(pe_synonym_to_canonical(PE_TYPE_PROJECTION, "Albers_Conical_Equal_Area", "", out, alias), "Albers");
    EXPECT_STREQ(pe_synonym_to_canonical(PE_TYPE_GEOGCS, "Abidjan 1987", "Oracle", out, alias), "GCS_Abidjan_1987");
    EXPECT_STREQ(pe_synonym_to_canonical(PE_TYPE_GEOGCS, "Abidjan 1987", "EPSG", out, alias), "GCS_Abidjan_1987");
    EXPECT_STREQ(pe_synonym_to_canonical(PE_TYPE_GEOGCS, "Nowhere", "*", out, alias), "Nowhere");
}

// The datums of the older MGRS lettering scheme carry the names its test
// compares, each on its group's spheroid.
TEST(Canonical_names, older_lettering_datums_carry_their_names)
{
    // The figures a datum's spheroid must have. Two of them share the axis 6378249.145, so the
    // name and the inverse flattening are what tells them apart.
    struct Spheroid
    {
        const char* name;
        double axis;
        double inverse_flattening;
    };
    // The EPSG figures, which differ from the scheme's texts below a
    // millimetre; Bessel Namibia is defined in German legal metres there.
    const Spheroid clarke_1866 { "Clarke_1866", 6378206.4, 294.9786982 },
        bessel_1841 { "Bessel_1841", 6377397.155, 299.1528128 },
        bessel_namibia { "Bessel_Namibia_GLM_", 6377483.865, 299.1528128 },
        clarke_arc { "Clarke_1880_Arc", 6378249.145, 293.466307656 },
        clarke_ign { "Clarke_1880_IGN", 6378249.2, 293.46602 }, clarke_rgs { "Clarke_1880_RGS", 6378249.145, 293.465 };
    struct Case
    {
        const char* name;
        Spheroid spheroid;
    };
    // Dabola 1981 is on the IGN figure in the EPSG data.
    const Case cases[] = { { "D_Old_Hawaiian", clarke_1866 }, { "D_Puerto_Rico", clarke_1866 },
        { "D_American_Samoa_1962", clarke_1866 }, { "D_Bermuda_1957", clarke_1866 }, { "D_Luzon_1911", clarke_1866 },
        { "D_North_American_1927", clarke_1866 }, { "D_Guam_1963", clarke_1866 }, { "D_Cape_Canaveral", clarke_1866 },
        { "D_LC5_1961", clarke_1866 }, { "D_Batavia", bessel_1841 }, { "D_Bukit_Rimpah", bessel_1841 },
        { "D_Massawa", bessel_1841 }, { "D_Schwarzeck", bessel_namibia }, { "D_Tokyo", bessel_1841 },
        { "D_Gunung_Segara", bessel_1841 }, { "D_Hermannskogel", bessel_1841 }, { "D_Dabola_1981", clarke_ign },
        { "D_Adindan", clarke_rgs }, { "D_Arc_1950", clarke_arc }, { "D_Arc_1960", clarke_rgs },
        { "D_Cape", clarke_arc }, { "D_Carthage", clarke_ign }, { "D_Leigon", clarke_rgs },
        { "D_Liberia_1964", clarke_rgs }, { "D_Mahe_1971", clarke_rgs }, { "D_Merchich", clarke_ign },
        { "D_Minna", clarke_rgs }, { "D_Mporaloko", clarke_ign }, { "D_Nahrwan_1967", clarke_rgs },
        { "D_Pointe_Noire", clarke_ign }, { "D_Voirol_1875", clarke_ign }, { "D_Nord_Sahara_1959", clarke_rgs },
        { "D_Antigua_1943", clarke_rgs }, { "D_Montserrat_1958", clarke_rgs }, { "D_Point_58", clarke_rgs },
        { "D_Voirol_1879", clarke_ign }, { "D_Ayabelle", clarke_rgs }, { "D_Viti_Levu_1916", clarke_rgs },
        { "D_Deception_Island", clarke_rgs }, { "D_Fort_Thomas_1955", clarke_rgs } };
    // Goes from the name to a code, from the code to an object, and from there to its spheroid, so
    // the name search and the factory must agree on each datum.
    for (const Case& c : cases) {
        pe_factory_record record;
        ASSERT_EQ(pe_factory_find_by_name(PE_TYPE_DATUM, c.name, &record), PE_TYPE_DATUM) << c.name;
        Object datum = by_code(PE_TYPE_DATUM, record.code);
        ASSERT_NE(datum, nullptr) << c.name;
        EXPECT_STREQ(datum->name, c.name);
        const pe_spheroid* spheroid = pe_datum_spheroid(reinterpret_cast<pe_datum*>(datum.get()));
        EXPECT_STREQ(spheroid->name, c.spheroid.name);
        EXPECT_NEAR(pe_spheroid_axis(spheroid), c.spheroid.axis, 1e-3) << c.name;
        // The tolerance has to stay below the gaps between the Clarke 1880 figures: 293.466307656
        // and 293.465 differ by about 0.0013, far more than 1e-5. The flattening is inverted first
        // because the expected values are written that way.
        EXPECT_NEAR(1.0 / pe_spheroid_flattening(spheroid), c.spheroid.inverse_flattening, 1e-5) << c.name;
    }
    // The EPSG name still finds the datum through the synonyms.
    pe_factory_record record;
    ASSERT_EQ(pe_factory_find_by_name(PE_TYPE_DATUM, "Ayabelle Lighthouse", &record), PE_TYPE_DATUM);
    EXPECT_EQ(record.code, 6713);
}

// The catalog lists each system under the continent of the country or region
// its area is named after; areas named after several continents' land go
// by their centre.
TEST(Catalog, continents_follow_the_area_of_use)
{
    struct Case
    {
        int kind;
        int code;
        const char* continent;
    };
    // The list includes the less obvious cases, such as a system whose area is one country's part
    // of a continent and two from Oceania. A pair of kind and code is needed, since a code alone
    // does not name a system.
    const Case cases[] = { { PE_TYPE_GEOGCS, 4143, "Africa" }, { PE_TYPE_GEOGCS, 4267, "North America" },
        { PE_TYPE_GEOGCS, 4283, "Oceania" }, { PE_TYPE_PROJCS, 27700, "Europe" }, { PE_TYPE_PROJCS, 2193, "Oceania" },
        { PE_TYPE_PROJCS, 32140, "North America" }, { PE_TYPE_VERTCS, 5703, "North America" },
        { PE_TYPE_PROJCS, 28430, "Asia" }, { PE_TYPE_GEOGCS, 4674, "South America" } };
    const pe_builtin_span<pe_builtin_catalog_row> catalog = pe_builtin_catalog();
    for (const Case& c : cases) {
        const pe_builtin_catalog_row* found = nullptr;
        // A plain scan that stops at the first row with this kind and code.
        for (int i = 0; i < catalog.count && found == nullptr; ++i)
            if (catalog.rows[i].kind == c.kind && catalog.rows[i].code == c.code)
                found = &catalog.rows[i];
        ASSERT_NE(found, nullptr) << c.code;
        // The row holds a reference into the built-in strings, which has to be resolved before it
        // can be compared as text.
        EXPECT_STREQ(pe_builtin_string(found->area), c.continent) << c.code;
    }
}

// Every row of every object table is found by its own name; among rows whose
// names are loosely equal the first in code order answers, as a scan from
// the first row would (two authalic spheres share one name).
TEST(Name_search, every_row_is_found_by_its_name)
{
    // Only kinds with a built-in object table can stand here, as a missing table ends the test.
    const int kinds[] = { PE_TYPE_GEOGCS, PE_TYPE_PROJCS, PE_TYPE_VERTCS, PE_TYPE_HVCOORDSYS, PE_TYPE_DATUM,
        PE_TYPE_VDATUM, PE_TYPE_GEOGTRAN, PE_TYPE_VERTTRAN, PE_TYPE_LINUNIT, PE_TYPE_ANGUNIT, PE_TYPE_AREAUNIT,
        PE_TYPE_PRIMEM, PE_TYPE_SPHEROID };
    for (int kind : kinds) {
        const pe_builtin_object_table* table = pe_builtin_object_table_of(kind);
        ASSERT_NE(table, nullptr) << kind;
        for (int i = 0; i < table->count; ++i) {
            // Works out the answer of a plain scan: the first row whose name compares loosely
            // equal, or the row itself. If rows 3 and 8 had equal names, a search for row 8's name
            // would have to return row 3's code.
            int expected = i;
            for (int j = 0; j < i; ++j)
                if (pe_name_compare_loose(table->name_at(j), table->name_at(i), -1) == 0) {
                    expected = j;
                    break;
                }
            pe_factory_record record;
            // Goes straight to the table search, so a difference points to the search itself and
            // not to synonyms or the order of the databases.
            ASSERT_EQ(pe_builtin_object_search(table, kind, table->name_at(i), PE_KEY_NAME, &record), 0)
                << table->name_at(i);
            EXPECT_EQ(record.code, table->code_at(expected)) << table->name_at(i);
        }
    }
    pe_factory_record record;
    // The shared name must give the first of the two spheres in code order.
    ASSERT_EQ(pe_factory_find_by_name(PE_TYPE_SPHEROID, "GRS 1980 Authalic Sphere", &record), PE_TYPE_SPHEROID);
    EXPECT_EQ(record.code, 7047);
}

// Builds objects from records filled in by hand, which reaches combinations the built-in tables do
// not contain. The records start zeroed, and a code of 0 stands for a part or parameter that is
// not given.
TEST(Objects_from_records, refuse_and_free_what_cannot_be_built)
{
    pe_factory_record record {};
    std::strcpy(record.name, "Bad_Grid");
    record.code = 202000;
    // For a projected system the codes are, in order, the geographic system, the projection and
    // the linear unit. All three are good here, so the unknown parameter 100999 is what makes the
    // build fail.
    record.body.codes[0] = 4326;
    record.body.codes[1] = 43006;
    record.body.codes[2] = 9001;
    record.body.parameters[0] = { 100001, 500000.0 };
    record.body.parameters[4] = { 100999, 1.0 };
    pe_err err {};
    EXPECT_EQ(pe_object_from_record(&record, PE_TYPE_PROJCS, &err), nullptr);
    EXPECT_EQ(err.code, 218);

    // A compound system with neither part has nothing to be built from. The null error record
    // shows that a failure can also go unreported.
    pe_factory_record compound {};
    std::strcpy(compound.name, "Nothing");
    EXPECT_EQ(pe_object_from_record(&compound, PE_TYPE_HVCOORDSYS, nullptr), nullptr);

    // A definition text takes precedence over the record's name and part codes, so the object is
    // called GCS_From_Text and not ignored. The code and the status still come from the record.
    pe_factory_record text {};
    std::strcpy(text.name, "ignored");
    std::strcpy(text.definition,
        "GEOGCS[\"GCS_From_Text\",DATUM[\"D_WGS_1984\",SPHEROID[\"WGS_1984\",6378137.0,"
        "298.257223563]],PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]");
    text.body.codes[0] = 6326;
    text.code = 204001;
    text.status = PE_STATUS_USER;
    Object gcs(pe_object_from_record(&text, PE_TYPE_GEOGCS, nullptr));
    ASSERT_NE(gcs, nullptr);
    EXPECT_STREQ(gcs->name, "GCS_From_Text");
    EXPECT_EQ(gcs->code, 204001);
    EXPECT_EQ(gcs->status, PE_STATUS_USER);

    // A vertical system may stand on a vertical datum or a horizontal one, and code 5103 decides
    // which. The kind stored in the part is what later code has to check before casting it.
    pe_factory_record vertical {};
    std::strcpy(vertical.name, "On_Vertical_Datum");
    vertical.body.codes[0] = 5103; // North American Vertical Datum 1988
    vertical.body.codes[1] = 9001;
    vertical.body.parameters[0] = { 100006, 0.0 };
    vertical.body.parameters[1] = { 100007, 1.0 };
    Object vertcs(pe_object_from_record(&vertical, PE_TYPE_VERTCS, nullptr));
    ASSERT_NE(vertcs, nullptr);
    EXPECT_EQ(reinterpret_cast<pe_vertcs*>(vertcs.get())->hvdatum->kind, static_cast<std::uint32_t>(PE_TYPE_VDATUM));
}

// Creates one level only, so callers must make the parent first. The result of mkdir is ignored
// because the folder may remain from an earlier run; the path is returned so that calls can be
// chained.
std::string make_folder(const std::string& path)
{
    ::mkdir(path.c_str(), 0700);
    return path;
}

// Data files are found below the data home only.
TEST(Objects_from_records, transformations_by_code_with_their_parts)
{
    // A transformation by code brings both of its systems, its method and its parameters.
    Object helmert = by_code(PE_TYPE_GEOGTRAN, 1173);
    ASSERT_NE(helmert, nullptr);
    auto* geogtran = reinterpret_cast<pe_geogtran*>(helmert.get());
    EXPECT_STREQ(helmert->name, "NAD27_to_WGS_84_4_");
    EXPECT_STREQ(helmert->authority_name, "EPSG");
    EXPECT_EQ(helmert->code, 1173);
    EXPECT_STREQ(pe_geogtran_geogcs1(geogtran)->name, "GCS_North_American_1927");
    EXPECT_STREQ(pe_geogtran_geogcs2(geogtran)->name, "GCS_WGS_1984");
    EXPECT_STREQ(pe_geogtran_method(geogtran)->name, "Geocentric_Translation");
    // The three shifts in slots 0 to 2. The values are taken from the table as they are, so they
    // are compared exactly.
    const double shifts[] = { -8.0, 160.0, 176.0 };
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_NE(pe_geogtran_parameters(geogtran)[slot], nullptr) << slot;
        EXPECT_EQ(pe_geogtran_parameters(geogtran)[slot]->value, shifts[slot]) << slot;
    }

    // A grid transformation names its grid in the "Dataset_" parameter.
    Object grid = by_code(PE_TYPE_GEOGTRAN, 1241);
    ASSERT_NE(grid, nullptr);
    auto* nadcon = reinterpret_cast<pe_geogtran*>(grid.get());
    EXPECT_STREQ(pe_geogtran_method(nadcon)->name, "NADCON");
    // Slot 15 is the last one and is kept for the dataset. Its value does not matter; the file is
    // given by the parameter's name.
    ASSERT_NE(pe_geogtran_parameters(nadcon)[15], nullptr);
    EXPECT_STREQ(pe_geogtran_parameters(nadcon)[15]->name, "Dataset_conus");

    // A vertical offset between two vertical systems, also by its code name.
    Object vertical = by_code(PE_TYPE_VERTTRAN, 4441);
    ASSERT_NE(vertical, nullptr);
    auto* verttran = reinterpret_cast<pe_verttran*>(vertical.get());
    // No geographic system is involved in a plain offset, and the accessor then gives null. Code
    // that uses it has to allow for that.
    EXPECT_EQ(pe_verttran_coordsys(verttran), nullptr);
    EXPECT_STREQ(pe_verttran_vertcs1(verttran)->name, "NZVD2009_height");
    EXPECT_STREQ(pe_verttran_vertcs2(verttran)->name, "One_Tree_Point_1964_height");
    EXPECT_STREQ(pe_verttran_vtmethod(verttran)->name, "Vertical_Offset");
    ASSERT_NE(pe_verttran_parameters(verttran)[0], nullptr);
    EXPECT_EQ(pe_verttran_parameters(verttran)[0]->value, 0.06);
    int kind = 0;
    EXPECT_EQ(pe_factory_code_from_text("PE_VT_NZVD2009_HEIGHT_TO_ONE_TREE_POINT_1964_HEIGHT_1_", &kind), 4441);
    EXPECT_EQ(kind, PE_TYPE_VERTTRAN);
}

// The record's dataset name becomes the "Dataset_" parameter's name, made
// when the record has none in the last slot and renamed when it has one.
TEST(Objects_from_records, transformations_take_the_dataset_name)
{
    pe_factory_record record {};
    std::strcpy(record.name, "NAD_1927_To_NAD_1983_Alaska");
    record.code = 208001;
    // For a transformation between geographic systems the codes are the source, the target and the
    // method.
    record.body.codes[0] = 4267;
    record.body.codes[1] = 4269;
    record.body.codes[2] = 9613;
    std::strcpy(record.body.dataset, "Dataset_alaska");
    Object made(pe_object_from_record(&record, PE_TYPE_GEOGTRAN, nullptr));
    ASSERT_NE(made, nullptr);
    // The record left slot 15 empty, so this parameter was made from the dataset name alone.
    pe_parameter* dataset = pe_geogtran_parameters(reinterpret_cast<pe_geogtran*>(made.get()))[15];
    ASSERT_NE(dataset, nullptr);
    EXPECT_STREQ(dataset->name, "Dataset_alaska");

    // Now the slot is filled before the build, and the existing parameter has to take the new name
    // instead of keeping its own.
    record.body.parameters[15] = { 100047, 0.0 };
    std::strcpy(record.body.dataset, "Dataset_prvi");
    Object renamed(pe_object_from_record(&record, PE_TYPE_GEOGTRAN, nullptr));
    ASSERT_NE(renamed, nullptr);
    EXPECT_STREQ(pe_geogtran_parameters(reinterpret_cast<pe_geogtran*>(renamed.get()))[15]->name, "Dataset_prvi");

    // A vertical grid between two vertical systems, on a geographic system.
    pe_factory_record vertical {};
    std::strcpy(vertical.name, "NAVD88_To_EGM96_Grid");
    vertical.code = 110001;
    // A vertical transformation shifts the order by one: the geographic system comes first, then
    // the two vertical systems, then the method.
    vertical.body.codes[0] = 4269;
    vertical.body.codes[1] = 5703;
    vertical.body.codes[2] = 5773;
    vertical.body.codes[3] = 129600;
    std::strcpy(vertical.body.dataset, "Dataset_g2012a");
    // VTGridFile needs its interpolation type beside the grid's name.
    vertical.body.parameters[12] = { 100065, 1.0 };
    Object grid(pe_object_from_record(&vertical, PE_TYPE_VERTTRAN, nullptr));
    ASSERT_NE(grid, nullptr);
    auto* verttran = reinterpret_cast<pe_verttran*>(grid.get());
    EXPECT_STREQ(pe_verttran_coordsys(verttran)->name, "GCS_North_American_1983");
    EXPECT_STREQ(pe_verttran_vertcs1(verttran)->name, "NAVD88_height");
    EXPECT_STREQ(pe_verttran_vertcs2(verttran)->name, "EGM96_height");
    EXPECT_STREQ(pe_verttran_vtmethod(verttran)->name, "VTGridFile");
    ASSERT_NE(pe_verttran_parameters(verttran)[15], nullptr);
    EXPECT_STREQ(pe_verttran_parameters(verttran)[15]->name, "Dataset_g2012a");
}

// Without a geographic system a vertical offset needs only its two vertical
// systems; an unknown part ends the build with the part's error.
TEST(Objects_from_records, vertical_transformations_and_their_failures)
{
    // codes[0] stays 0, which means that there is no geographic system. The record also serves as
    // the good starting point for the failures further down.
    pe_factory_record record {};
    std::strcpy(record.name, "NGVD29_To_NAVD88_Offset");
    record.code = 110002;
    record.body.codes[1] = 5702;
    record.body.codes[2] = 5703;
    record.body.codes[3] = 129616;
    record.body.parameters[0] = { 100006, 0.25 };
    Object offset(pe_object_from_record(&record, PE_TYPE_VERTTRAN, nullptr));
    ASSERT_NE(offset, nullptr);
    auto* verttran = reinterpret_cast<pe_verttran*>(offset.get());
    EXPECT_EQ(pe_verttran_coordsys(verttran), nullptr);
    EXPECT_STREQ(pe_verttran_vtmethod(verttran)->name, "Vertical_Offset");
    EXPECT_EQ(pe_verttran_parameters(verttran)[0]->value, 0.25);
    EXPECT_EQ(offset->code, 110002);

    // A part no database holds fails without a report of its own (the
    // factory's entry reports it); an unknown parameter reports 218.
    struct Case
    {
        int kind;
        // The geographic transformations give three codes only; the fourth is then 0 by the rules
        // of aggregate initialisation.
        int codes[4];
        int parameter;
        int error;
    };
    // Three cases name a part that cannot be found: the methods 129999 and 9699 and the system
    // 1023. In the other two all parts exist and only the parameter 100999 is unknown.
    const Case failures[] = { { PE_TYPE_VERTTRAN, { 0, 5702, 5703, 129999 }, 100006, 0 },
        { PE_TYPE_VERTTRAN, { 0, 5702, 5703, 129616 }, 100999, 218 }, { PE_TYPE_GEOGTRAN, { 4267, 4269, 9699 }, 0, 0 },
        { PE_TYPE_GEOGTRAN, { 4267, 1023, 9603 }, 0, 0 }, { PE_TYPE_GEOGTRAN, { 4267, 4269, 9603 }, 100999, 218 } };
    for (const Case& c : failures) {
        // Each case changes its own copy, so no failure depends on the one before. The four codes
        // are replaced together, and slot 0 gets the case's parameter, where code 0 leaves it
        // empty.
        pe_factory_record bad = record;
        std::memcpy(bad.body.codes, c.codes, sizeof c.codes);
        bad.body.parameters[0] = { c.parameter, 0.0 };
        // Starts at code 0, so an expected 0 means that the builder reported nothing.
        pe_err err {};
        EXPECT_EQ(pe_object_from_record(&bad, c.kind, &err), nullptr) << c.codes[2] << " " << c.parameter;
        EXPECT_EQ(err.code, c.error) << c.codes[2] << " " << c.parameter;
    }
}

// The file outside really exists next to the home folder. A result of 0 for it therefore comes
// from the limit on paths and not from a missing file.
TEST(Data_files, stay_inside_the_data_home)
{
    const char* temporary = std::getenv("TMPDIR");
    const std::string root = make_folder(std::string(temporary != nullptr ? temporary : "/tmp") + "/pe_data_files");
    const std::string home = make_folder(root + "/home");
    make_folder(home + "/harn");
    std::ofstream(home + "/harn/CONUS.LAS") << "grid";
    std::ofstream(root + "/secret.las") << "outside";
    // The data home is a setting of the whole process and stays in force after this test, so each
    // test that looks up data files sets its own.
    pe_set_data_home(home.c_str());

    char path[256];
    // With a last argument of 1 the look-up ignores case: the prefix is dropped, conus.las matches
    // CONUS.LAS, and the path comes back in the spelling on disk. With 0 the same name must match
    // exactly and finds nothing.
    ASSERT_EQ(pe_data_file_find(path, "harn", "", "dataset_conus", "las", 1), 1);
    EXPECT_EQ(std::string(path), home + "/harn/CONUS.LAS");
    EXPECT_EQ(pe_data_file_find(path, "harn", "", "dataset_conus", "las", 0), 0);
    // The next four calls try to leave the home through the name, through the folder, by a full
    // path and by a drive letter. Each must give 0.
    EXPECT_EQ(pe_data_file_find(path, "", "", "Dataset_../secret", "las", 1), 0);
    EXPECT_EQ(pe_data_file_find(path, "..", "", "secret", "las", 1), 0);
    EXPECT_EQ(pe_data_file_find(path, "", "", (root + "/secret").c_str(), "las", 0), 0);
    EXPECT_EQ(pe_data_file_find(path, "", "", "c:secret", "las", 0), 0);
    // The prefix may also end in a dash, and an extension already in the name is not added a
    // second time. The caller closes the file.
    std::FILE* file = pe_data_file_open(path, "harn", "", "Dataset-conus.las", "las", 1);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
}

// Any-case look-ups take "*" and "?" as wildcards within the one folder; the
// bare prefix names no file, not even one called by the extension alone.
TEST(Data_files, wildcards_and_the_bare_prefix)
{
    // The folder holds one grid and one file that is nothing but an extension. Without the rule
    // for the bare prefix, Dataset_ would turn into .gsb and find that second file.
    const char* temporary = std::getenv("TMPDIR");
    const std::string root = make_folder(std::string(temporary != nullptr ? temporary : "/tmp") + "/pe_data_wildcards");
    const std::string home = make_folder(root + "/home");
    make_folder(home + "/ntv2");
    std::ofstream(home + "/ntv2/Tree_01.GSB") << "grid";
    std::ofstream(home + "/ntv2/.gsb") << "hidden";
    pe_set_data_home(home.c_str());

    const struct
    {
        const char* name;
        // 1 is the any-case look-up, the only one that knows wildcards. With 0 a question mark is
        // an ordinary character, so the same name is not found.
        int mode;
        int found;
    } cases[] = {
        { "Dataset_tree_0?", 1, 1 },
        { "Dataset_t*", 1, 1 },
        { "Dataset_tree_0?", 0, 0 },
        { "Dataset_x*", 1, 0 },
        { "Dataset_", 0, 0 },
        { "DATASET-", 1, 0 },
        { "Dataset_*/tree_01", 1, 0 },
    };
    for (const auto& c : cases) {
        char path[PE_DATA_PATH_SIZE] = "";
        EXPECT_EQ(pe_data_file_find(path, "ntv2", nullptr, c.name, "gsb", c.mode), c.found) << c.name;
        // The path is compared only after a hit. The expected spelling is that of the file, not of
        // the pattern.
        if (c.found == 1) {
            EXPECT_EQ(std::string(path), home + "/ntv2/Tree_01.GSB") << c.name;
        }
    }
}

// Closing drops all databases, and the next factory call sets them up again by itself. Ids are not
// used again: the second object has a higher one, so an id kept from before cannot be taken for a
// new database.
TEST(Database_list, closing_all_starts_afresh)
{
    Object before = by_code(1, 4326);
    ASSERT_NE(before, nullptr);
    pe_database_close_all();
    EXPECT_FALSE(pe_database_initialized());
    Object after = by_code(1, 4326);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(pe_database_initialized());
    // Reading before here relies on an object outliving the database it came from.
    EXPECT_GT(after->database_id, before->database_id);
}

// The name each writer chooses, at the top and nested alike, once the
// databases' synonyms are in place: a system read under an Oracle alias
// keeps the row's spelling of it as its alias name; 0x80 writes the stored name over both the
// alias and a dialect's spelling; 0x40 reaches nested units too.
TEST(Text_writer_names, own_name_flag_and_unit_texts_reach_nested_objects)
{
    // The synonyms have to be loaded before the text is read; otherwise the Oracle alias would not
    // be recognised.
    pe_database_init();
    pe_err err;
    pe_geogcs* gcs = pe_geogcs_from_string_errext(
        "GEOGCS[\"abidjan 1987\",DATUM[\"D_Abidjan_1987\",SPHEROID[\"Clarke_1880_RGS\",6378249.145,293.465]],"
        "PRIMEM[\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]",
        "Oracle", &err);
    ASSERT_NE(gcs, nullptr) << err.message;
    // The text said abidjan 1987 in small letters. The object gets the canonical name, and the
    // alias is kept in the row's spelling, not the text's.
    EXPECT_STREQ(gcs->name, "GCS_Abidjan_1987");
    EXPECT_STREQ(gcs->alias_name, "Abidjan 1987");
    // The part that is the same in all the expected texts. Only the system's name before it and
    // the prime meridian and unit after it vary.
    const std::string rest = ",DATUM[\"D_Abidjan_1987\",SPHEROID[\"Clarke_1880_RGS\",6378249.145,293.465]],PRIMEM[";
    const struct
    {
        const char* dialect;
        int flags;
        std::string text;
    } cases[] = {
        { nullptr, 0, "GEOGCS[\"Abidjan 1987\"" + rest + "\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]" },
        { nullptr, 0x80,
            "GEOGCS[\"GCS_Abidjan_1987\"" + rest + "\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]" },
        { "Oracle", 0,
            "GEOGCS[\"Abidjan 1987\"" + rest + "\"Greenwich (degree)\",0.0],UNIT[\"Degree\",0.0174532925199433]]" },
        { "Oracle", 0x80,
            "GEOGCS[\"GCS_Abidjan_1987\"" + rest + "\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433]]" },
        { nullptr, 0x40,
            "GEOGCS[\"Abidjan 1987\"" + rest
                + "\"Greenwich\",0.0],UNIT[\"Degree\",0.0174532925199433,\"\",\"\",\"\"]]" },
    };
    char buffer[PE_BUFFER_MAX];
    // In Oracle's dialect the prime meridian becomes Greenwich (degree), and 0x80 turns it back
    // into Greenwich, which shows that the flag reaches nested objects. 0x40 adds three empty
    // texts to the unit, although the unit is two levels below the call's own concern.
    for (const auto& c : cases) {
        ASSERT_EQ(pe_geogcs_to_string(gcs, c.dialect, c.flags, -1, buffer), 0);
        EXPECT_EQ(buffer, c.text) << (c.dialect != nullptr ? c.dialect : "") << " " << c.flags;
    }
    pe_geogcs_free(gcs);
}

} // namespace pe_factory_test
