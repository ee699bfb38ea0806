// The spatial-reference rows of a GeoPackage: the two undefined rows and
// WGS 84 always, every other definition on request.

#include "geodatabase/sql/Gpkg_metadata_check.h"

#include "geodatabase/sql/engine_objects.h"
#include "geodatabase/sql/text16.h"

#include "projection/core/pe_object.h"
#include "projection/objects/pe_object_ops.h"

#include <sqlite3.h>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The EPSG code that the definition of the WGS 84 row must identify as.
constexpr int required_wgs84_code = 4326;
// The status bits of a parsed system the engine identified.
constexpr int identified_wgs84_flags = PE_STATUS_STRING;
// Wider than the mask for WGS 84: any of the low seven status bits is enough for a definition to
// count as identified.
constexpr int identified_flags = 0x7F;

// The code a definition identifies as: 0 when it parses to a system the
// engine does not identify, -1 when it does not parse.
int identified_code(const std::string& definition, const char* authority_hint, int flags)
{
    const Engine_object system = parse_coordinate_system(definition.c_str(), authority_hint);
    if (system == nullptr)
        return -1;
    // The code is used only if the status has a bit of the caller's mask. How strict the
    // identification is therefore depends on the caller, and 0 and -1 are kept apart because they
    // lead to different report lines.
    return (pe_object_status(system.get()) & flags) != 0 ? code_of(system.get()) : 0;
}

} // namespace

// The required rows are checked first, then the other definitions if test_srs_ is set. A missing
// column in the first query leaves rows empty but does not end the step, so the second part still
// runs.
int Gpkg_metadata_check::check_spatial_references()
{
    Statement rows;
    if (const int rc = prepare_content_query(rows,
            "SELECT srs_id,organization,organization_coordsys_id,definition FROM   %I.gpkg_spatial_ref_sys WHERE  "
            "srs_id IN (0,-1) OR (organization_coordsys_id = 4326 AND organization = 'EPSG' COLLATE NOCASE) ORDER "
            "BY organization_coordsys_id",
            { schema_ }, "gpkg_spatial_ref_sys"))
        return rc;
    if (rows.get() != nullptr) {
        int rc = SQLITE_OK;
        // The result can be ignored because check_required_reference returns SQLITE_OK on every
        // path and reports through add().
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW)
            check_required_reference(rows.get());
        if (rc != SQLITE_DONE)
            return rc;
    }
    return test_srs_ ? check_reference_definitions() : SQLITE_OK;
}

int Gpkg_metadata_check::check_required_reference(sqlite3_stmt* row)
{
    const std::int64_t srs_id = sqlite3_column_int64(row, 0);
    const std::string organization = column_string(row, 1);
    const std::int64_t coordsys_id = sqlite3_column_int64(row, 2);
    const std::string definition = column_string(row, 3);
    // The two undefined rows must repeat their srs_id as organization_coordsys_id. The
    // organization and the definition are compared exactly, so "none" is reported as incorrect.
    if (srs_id == 0 || srs_id == -1) {
        const bool wrong_organization = organization != "NONE";
        const bool wrong_id = coordsys_id != srs_id;
        const bool wrong_definition = definition != "undefined";
        if (!wrong_organization && !wrong_id && !wrong_definition)
            return SQLITE_OK;
        std::string line = "Required record with an srs_id of " + std::to_string(srs_id) + " has ";
        if (wrong_organization) {
            // The joins as published: "\", " before two more parts, "\"and "
            // before one.
            line += "an incorrect organization of \"" + organization;
            // With all three parts wrong the line reads: organization of "X", an incorrect
            // organization_coordsys_id of 5 and an incorrect definition of "Y". If only the
            // organization and the id are wrong, it reads: organization of "X"and an incorrect
            // organization_coordsys_id of 5.
            line += wrong_id && wrong_definition ? "\", " : wrong_id || wrong_definition ? "\"and " : "\"";
        }
        if (wrong_id) {
            line += "an incorrect organization_coordsys_id of " + std::to_string(coordsys_id);
            if (wrong_definition)
                line += " and ";
        }
        if (wrong_definition)
            line += "an incorrect definition of \"" + definition + "\"";
        add(line);
        return SQLITE_OK;
    }
    const std::string required
        = "Required spatial reference system record with a organization_coordsys_id of 4326 has ";
    // The query lets only EPSG rows reach this point, apart from the two undefined ones, so the
    // authority can be fixed. The result 4326 adds no line.
    const int code = identified_code(definition, "EPSG", identified_wgs84_flags);
    if (code < 0)
        add(required + "an unparsable definition field");
    else if (code == 0)
        add(required + "a parsable, but unidentifiable definition");
    else if (code != required_wgs84_code)
        add(required + "a parsable definition, but identifies as sys_id " + std::to_string(code));
    return SQLITE_OK;
}

// Goes over the definitions of all organizations, including the WGS 84 row that was already
// checked. A NULL definition is left out, because its comparison with 'undefined' is not true in
// SQL.
int Gpkg_metadata_check::check_reference_definitions()
{
    Statement rows;
    // No blank before ORDER: as published.
    if (const int rc = prepare_content_query(rows,
            "SELECT srs_id,organization,organization_coordsys_id,definition FROM   %I.gpkg_spatial_ref_sys WHERE  "
            "definition <> 'undefined'ORDER BY srs_id",
            { schema_ }, "gpkg_spatial_ref_sys"))
        return rc;
    if (rows.get() == nullptr)
        return SQLITE_OK;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const std::int64_t srs_id = sqlite3_column_int64(rows.get(), 0);
        const std::string organization = column_string(rows.get(), 1);
        const std::int64_t coordsys_id = sqlite3_column_int64(rows.get(), 2);
        const std::string definition = column_string(rows.get(), 3);
        const std::string record = "Spatial reference system record with a srs_id of " + std::to_string(srs_id);
        const bool epsg = sqlite3_stricmp(organization.c_str(), "EPSG") == 0;
        const bool vexa = sqlite3_stricmp(organization.c_str(), "VEXA") == 0;
        const int code = identified_code(definition, epsg ? "EPSG" : nullptr, identified_flags);
        // A definition that does not parse is reported whatever the organization; the tests after
        // this one are for EPSG and VEXA rows only.
        if (code < 0) {
            add(record + " has an unparsable definition field");
            continue;
        }
        // The ids of other organizations are not compared with the code that the engine found.
        if (!epsg && !vexa)
            continue;
        if (code == 0) {
            add(record + " has a parsable, but unidentifiable definition");
            continue;
        }
        // A paired code is looked up only when the identified code differs from the srs_id. With
        // srs_id 10, code 20 and organization_coordsys_id 30, the row passes if paired_code(20) is
        // 30; with srs_id 20 no pair is looked up and the same row is reported.
        const int paired = code != srs_id ? paired_code(code) : -1;
        if (coordsys_id != code && coordsys_id != paired)
            add(record + " has an organization_coordsys_id of " + std::to_string(coordsys_id)
                + " but matches organization_coordsys_id of " + std::to_string(code));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

} // namespace Vexa_runtimecore::Geodatabase
