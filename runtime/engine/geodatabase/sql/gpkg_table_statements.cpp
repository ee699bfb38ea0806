/*
 * Holds the SQL that creates a GeoPackage's metadata tables and their triggers as a constant list
 * of printf-like formats, and turns one entry at a time into a statement for a given schema. A
 * caller takes the list and its length from one function, then passes entries to the other, which
 * scans the format, gathers one argument per conversion and hands both to format_statement.
 * Nothing here runs SQL or keeps state between calls. List order matters to whoever runs it:
 * SQLite refuses a trigger whose table does not exist yet, and each foreign key names a table
 * created earlier in the list.
 */
#include "geodatabase/sql/gpkg_table_statements.h"

#include "geodatabase/sql/format_statement.h"

#include <vector>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The texts are the GeoPackage files' own: sqlite_master keeps them as
// written (without the schema), and checkers compare them.
constexpr Gpkg_table_statement statements[] = {
    { 3, Gpkg_object::table, "gpkg_spatial_ref_sys", u"gpkg_spatial_ref_sys", {},
        "CREATE TABLE %I.%U (srs_name                  TEXT NOT NULL,srs_id              "
        "      INTEGER NOT NULL PRIMARY KEY,organization              TEXT NOT NULL,organization_coordsys_id "
        " INTEGER NOT NULL,definition                TEXT NOT NULL,description           "
        "    TEXT)" },
    { 5, Gpkg_object::table, "gpkg_contents", u"gpkg_contents", { u"gpkg_spatial_ref_sys" },
        "CREATE TABLE %I.%U (table_name   TEXT NOT NULL PRIMARY KEY,data_type    TEXT NOT "
        "NULL,identifier   TEXT UNIQUE,description  TEXT DEFAULT '',last_change  DATETIME "
        "NOT NULL DEFAULT (strftime('%%Y-%%m-%%dT%%H:%%M:%%fZ',CURRENT_TIMESTAMP)),min_x "
        "       DOUBLE,min_y        DOUBLE,max_x        DOUBLE,max_y        DOUBLE,srs_id "
        "      INTEGER,CONSTRAINT fk_gc_r_srs_id FOREIGN KEY (srs_id) REFERENCES %U (srs_id))" },
    { 6, Gpkg_object::table, "gpkg_geometry_columns", u"gpkg_geometry_columns",
        { u"gpkg_contents", u"gpkg_spatial_ref_sys" },
        "CREATE TABLE %I.%U (table_name  TEXT NOT NULL,column_name TEXT NOT NULL,%s      "
        "    TEXT NOT NULL,srs_id      INTEGER NOT NULL,z           TINYINT NOT NULL,m   "
        "        TINYINT NOT NULL,CONSTRAINT pk_geom_cols PRIMARY KEY (table_name, column_name),"
        "CONSTRAINT uk_gc_table_name UNIQUE (table_name),CONSTRAINT fk_gc_tn FOREIGN KEY "
        "(table_name) REFERENCES %U (table_name),CONSTRAINT fk_gc_srs FOREIGN KEY (srs_id) "
        "REFERENCES %U (srs_id))" },
    { 7, Gpkg_object::table, "gpkg_extensions", u"gpkg_extensions", {},
        "CREATE TABLE %I.%U (table_name      TEXT,column_name     TEXT,extension_name  TEXT "
        "NOT NULL,definition      TEXT NOT NULL,scope           TEXT NOT NULL,CONSTRAINT "
        "ge_tce UNIQUE (table_name,column_name,extension_name))" },
    { 8, Gpkg_object::table, "gpkg_data_columns", u"gpkg_data_columns", { u"gpkg_contents" },
        "CREATE TABLE %I.%U (table_name      TEXT NOT NULL,column_name     TEXT NOT NULL,"
        "name            TEXT,title           TEXT,description     TEXT,mime_type       TEXT,"
        "constraint_name TEXT,CONSTRAINT pk_gdc PRIMARY KEY (table_name,column_name),CONSTRAINT "
        "fk_gdc_tn FOREIGN KEY (table_name) REFERENCES %U (table_name))" },
    { 9, Gpkg_object::table, "gpkg_data_column_constraints", u"gpkg_data_column_constraints", {},
        "CREATE TABLE %I.%U (constraint_name TEXT NOT NULL,constraint_type TEXT NOT NULL "
        "/* 'range' || 'enum' | 'glob' */,value           TEXT,min             NUMERIC,minisinclusive "
        " BOOLEAN,max             NUMERIC,maxisinclusive  BOOLEAN,description     TEXT,CONSTRAINT "
        "gdcc_ntv UNIQUE (constraint_name,constraint_type,value))" },
    { 10, Gpkg_object::table, "gpkg_metadata", u"gpkg_metadata", {},
        "CREATE TABLE %I.%U (id                    INTEGER CONSTRAINT m_pk PRIMARY KEY ASC "
        "                     AUTOINCREMENT NOT NULL UNIQUE,md_scope              TEXT NOT "
        "NULL DEFAULT 'dataset',md_standard_uri       TEXT NOT NULL,mime_type            "
        " TEXT NOT NULL DEFAULT 'text/xml',metadata              TEXT NOT NULL)" },
    { 11, Gpkg_object::trigger, "gpkg_metadata_md_scope_insert", u"gpkg_metadata", {},
        "CREATE TRIGGER %I.'gpkg_metadata_md_scope_insert' BEFORE INSERT ON '%U' FOR EACH "
        "ROW BEGIN SELECT RAISE(ABORT, 'insert on table %U violates constraint: md_scope "
        "must be one of undefined | fieldSession | collectionSession | series | dataset | "
        "featureType | feature | attributeType | attribute | tile | model | catalogue | schema "
        "| taxonomy | software | service | collectionHardware | nonGeographicDataset | dimensionGroup') "
        "WHERE NOT(NEW.md_scope IN ('undefined','fieldSession','collectionSession','series',"
        "'dataset','featureType','feature','attributeType','attribute','tile','model','catalogue',"
        "'schema','taxonomy','software','service','collectionHardware','nonGeographicDataset',"
        "'dimensionGroup'));END" },
    { 12, Gpkg_object::trigger, "gpkg_metadata_md_scope_update", u"gpkg_metadata", {},
        "CREATE TRIGGER %I.'gpkg_metadata_md_scope_update' BEFORE UPDATE OF 'md_scope' ON "
        "'%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table %U violates constraint: "
        "md_scope must be one of undefined | fieldSession | collectionSession | series | "
        "dataset | featureType | feature | attributeType | attribute | tile | model | catalogue "
        "| schema | taxonomy | software | service | collectionHardware | nonGeographicDataset "
        "| dimensionGroup') WHERE NOT(NEW.md_scope IN ('undefined','fieldSession','collectionSession',"
        "'series','dataset','featureType','feature','attributeType','attribute','tile','model',"
        "'catalogue','schema','taxonomy','software','service','collectionHardware','nonGeographicDataset',"
        "'dimensionGroup'));END" },
    { 13, Gpkg_object::table, "gpkg_metadata_reference", u"gpkg_metadata_reference",
        { u"gpkg_metadata", u"gpkg_metadata" },
        "CREATE TABLE %I.%U (reference_scope  TEXT NOT NULL,table_name       TEXT,column_name "
        "     TEXT,row_id_value     INTEGER,timestamp        DATETIME NOT NULL DEFAULT "
        "(strftime('%%Y-%%m-%%dT%%H:%%M:%%fZ',"
        "CURRENT_TIMESTAMP)),md_file_id       INTEGER NOT NULL,md_parent_id     INTEGER,CONSTRAINT "
        "crmr_mfi_fk FOREIGN KEY (md_file_id) REFERENCES %U(id),CONSTRAINT crmr_mpi_fk FOREIGN "
        "KEY (md_parent_id) REFERENCES %U(id))" },
    { 14, Gpkg_object::trigger, "gpkg_metadata_reference_reference_scope_insert", u"gpkg_metadata_reference", {},
        "CREATE TRIGGER %I.'gpkg_metadata_reference_reference_scope_insert' BEFORE INSERT "
        "ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table %U violates constraint: "
        "reference_scope must be one of \"geopackage\", \"table\",\"column\",\"row\", \"row/col\"') "
        "WHERE NOT NEW.reference_scope IN ('geopackage','table','column','row','row/col');END" },
    { 15, Gpkg_object::trigger, "gpkg_metadata_reference_reference_scope_update", u"gpkg_metadata_reference", {},
        "CREATE TRIGGER %I.'gpkg_metadata_reference_reference_scope_update' BEFORE UPDATE "
        "OF 'reference_scope' ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table "
        "%U violates constraint: reference_scope must be one of \"geopackage\", \"table\",\"column\","
        "\"row\", \"row/col\"') WHERE NOT NEW.reference_scope IN ('geopackage','table','column',"
        "'row','row/col');END" },
    { 16, Gpkg_object::trigger, "gpkg_metadata_reference_column_name_insert", u"gpkg_metadata_reference", {},
        "CREATE TRIGGER %I.'gpkg_metadata_reference_column_name_insert' BEFORE INSERT ON "
        "'%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table %U violates constraint: "
        "column name must be NULL when reference_scope is \"geopackage\",\"table\" or \"row\"') "
        "WHERE (NEW.reference_scope IN ('geopackage','table','row') AND NEW.column_name IS "
        "NOT NULL); SELECT RAISE(ABORT, 'insert on table %U violates constraint: column name "
        "must be defined for the specified table when reference_scope is \"column\" or \"row/col\"') "
        "WHERE (NEW.reference_scope IN ('column','row/col') AND NOT NEW.table_name IN (SELECT "
        "name FROM SQLITE_MASTER WHERE type = 'table' AND name = NEW.table_name AND sql LIKE "
        "('%%' || NEW.column_name || '%%'))); END" },
    { 17, Gpkg_object::trigger, "gpkg_metadata_reference_column_name_update", u"gpkg_metadata_reference", {},
        "CREATE TRIGGER %I.'gpkg_metadata_reference_column_name_update' BEFORE UPDATE OF "
        "column_name ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table %U violates "
        "constraint: column name must be NULL when reference_scope is \"geopackage\",\"table\" "
        "or \"row\"') WHERE (NEW.reference_scope IN ('geopackage','table','row') AND NEW.column_name "
        "IS NOT NULL); SELECT RAISE(ABORT, 'update on table %U violates constraint: column "
        "name must be defined for the specified table when reference_scope is \"column\" or "
        "\"row/col\"') WHERE (NEW.reference_scope IN ('column','row/col') AND NOT NEW.table_name "
        "IN (SELECT name FROM SQLITE_MASTER WHERE type = 'table' AND name = NEW.table_name "
        "AND sql LIKE ('%%' || NEW.column_name || '%%'))); END" },
    { 18, Gpkg_object::trigger, "gpkg_metadata_reference_row_id_value_insert", u"gpkg_metadata_reference", {},
        "CREATE TRIGGER %I.'gpkg_metadata_reference_row_id_value_insert' BEFORE INSERT ON "
        "'%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table %U violates constraint: "
        "row_id_value must be NULL when reference_scope is \"geopackage\",\"table\" or \"column\"') "
        "WHERE NEW.reference_scope IN ('geopackage','table','column') AND NEW.row_id_value "
        "IS NOT NULL;SELECT RAISE(ABORT, 'insert on table %U violates constraint: row_id_value "
        "must exist in specified table when reference_scope is \"row\" or \"row/col\"') WHERE "
        "NEW.reference_scope IN ('row','row/col') AND NOT EXISTS (SELECT rowid FROM (SELECT "
        "NEW.table_name AS table_name) WHERE rowid = NEW.row_id_value);END" },
    { 19, Gpkg_object::trigger, "gpkg_metadata_reference_row_id_value_update", u"gpkg_metadata_reference", {},
        "CREATE TRIGGER %I.'gpkg_metadata_reference_row_id_value_update' BEFORE UPDATE OF "
        "'row_id_value' ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table %U "
        "violates constraint: row_id_value must be NULL when reference_scope is \"geopackage\","
        "\"table\" or \"column\"') WHERE NEW.reference_scope IN ('geopackage','table','column') "
        "AND NEW.row_id_value IS NOT NULL;SELECT RAISE(ABORT, 'insert on table %U violates "
        "constraint: row_id_value must exist in specified table when reference_scope is \"row\" "
        "or \"row/col\"') WHERE NEW.reference_scope IN ('row','row/col') AND NOT EXISTS (SELECT "
        "rowid FROM (SELECT NEW.table_name AS table_name) WHERE rowid = NEW.row_id_value);END" },
    { 20, Gpkg_object::trigger, "gpkg_metadata_reference_timestamp_insert", u"gpkg_metadata_reference", {},
        "CREATE TRIGGER %I.'gpkg_metadata_reference_timestamp_insert' BEFORE INSERT ON '%U' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table %U violates constraint: "
        "timestamp must be a valid time in ISO 8601 \"yyyy-mm-ddThh-mm-ss.cccZ\" form') WHERE "
        "NOT (NEW.timestamp GLOB "
        "'[1-2][0-9][0-9][0-9]-[0-1][0-9]-[1-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]Z' "
        "AND strftime('%%s',NEW.timestamp) NOT NULL);END" },
    { 21, Gpkg_object::trigger, "gpkg_metadata_reference_timestamp_update", u"gpkg_metadata_reference", {},
        "CREATE TRIGGER %I.'gpkg_metadata_reference_timestamp_update' BEFORE UPDATE OF 'timestamp' "
        "ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table %U violates constraint: "
        "timestamp must be a valid time in ISO 8601 \"yyyy-mm-ddThh-mm-ss.cccZ\" form') WHERE "
        "NOT (NEW.timestamp GLOB "
        "'[1-2][0-9][0-9][0-9]-[0-1][0-9]-[1-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9].[0-9][0-9][0-9]Z' "
        "AND strftime('%%s',NEW.timestamp) NOT NULL);END" },
    { 22, Gpkg_object::table, "gpkg_tile_matrix", u"gpkg_tile_matrix", { u"gpkg_contents" },
        "CREATE TABLE %I.%U (table_name TEXT NOT NULL,zoom_level INTEGER NOT NULL,matrix_width "
        "INTEGER NOT NULL,matrix_height INTEGER NOT NULL,tile_width INTEGER NOT NULL,tile_height "
        "INTEGER NOT NULL,pixel_x_size DOUBLE NOT NULL,pixel_y_size DOUBLE NOT NULL,CONSTRAINT "
        "pk_ttm PRIMARY KEY (table_name,zoom_level),CONSTRAINT fk_ttm_table_name FOREIGN "
        "KEY (table_name) REFERENCES %U(table_name))" },
    { 23, Gpkg_object::trigger, "gpkg_tile_matrix_zoom_level_insert", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_zoom_level_insert' BEFORE INSERT ON '%U' FOR "
        "EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''%U'' violates constraint: "
        "zoom_level cannot be less than 0') WHERE (NEW.zoom_level < 0);END" },
    { 24, Gpkg_object::trigger, "gpkg_tile_matrix_zoom_level_update", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_zoom_level_update' BEFORE UPDATE OF zoom_level "
        "ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''%U'' violates "
        "constraint: zoom_level cannot be less than 0') WHERE (NEW.zoom_level < 0);END" },
    { 25, Gpkg_object::trigger, "gpkg_tile_matrix_matrix_width_insert", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_matrix_width_insert' BEFORE INSERT ON '%U' FOR "
        "EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''%U'' violates constraint: "
        "matrix_width cannot be less than 1') WHERE (NEW.matrix_width < 1);END" },
    { 26, Gpkg_object::trigger, "gpkg_tile_matrix_matrix_width_update", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_matrix_width_update' BEFORE UPDATE OF matrix_width "
        "ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''%U'' violates "
        "constraint: matrix_width cannot be less than 1') WHERE (NEW.matrix_width < 1);END" },
    { 27, Gpkg_object::trigger, "gpkg_tile_matrix_matrix_height_insert", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_matrix_height_insert' BEFORE INSERT ON '%U' "
        "FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''%U'' violates constraint: "
        "matrix_height cannot be less than 1') WHERE (NEW.matrix_height < 1);END" },
    { 28, Gpkg_object::trigger, "gpkg_tile_matrix_matrix_height_update", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_matrix_height_update' BEFORE UPDATE OF matrix_height "
        "ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''%U'' violates "
        "constraint: matrix_height cannot be less than 1') WHERE (NEW.matrix_height < 1);END" },
    { 29, Gpkg_object::trigger, "gpkg_tile_matrix_pixel_x_size_insert", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_pixel_x_size_insert' BEFORE INSERT ON '%U' FOR "
        "EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''%U'' violates constraint: "
        "pixel_x_size must be greater than 0') WHERE NOT (NEW.pixel_x_size > 0);END" },
    { 30, Gpkg_object::trigger, "gpkg_tile_matrix_pixel_x_size_update", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_pixel_x_size_update' BEFORE UPDATE OF pixel_x_size "
        "ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''%U'' violates "
        "constraint: pixel_x_size must be greater than 0') WHERE NOT (NEW.pixel_x_size > "
        "0);END" },
    { 31, Gpkg_object::trigger, "gpkg_tile_matrix_pixel_y_size_insert", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_pixel_y_size_insert' BEFORE INSERT ON '%U' FOR "
        "EACH ROW BEGIN SELECT RAISE(ABORT, 'insert on table ''%U'' violates constraint: "
        "pixel_y_size must be greater than 0') WHERE NOT (NEW.pixel_y_size > 0);END" },
    { 32, Gpkg_object::trigger, "gpkg_tile_matrix_pixel_y_size_update", u"gpkg_tile_matrix", {},
        "CREATE TRIGGER %I.'gpkg_tile_matrix_pixel_y_size_update' BEFORE UPDATE OF pixel_y_size "
        "ON '%U' FOR EACH ROW BEGIN SELECT RAISE(ABORT, 'update on table ''%U'' violates "
        "constraint: pixel_y_size must be greater than 0') WHERE NOT (NEW.pixel_y_size > "
        "0);END" },
    { 33, Gpkg_object::table, "gpkg_tile_matrix_set", u"gpkg_tile_matrix_set",
        { u"gpkg_contents", u"gpkg_spatial_ref_sys" },
        "CREATE TABLE %I.%U (table_name TEXT NOT NULL PRIMARY KEY,srs_id     INTEGER NOT "
        "NULL,min_x      DOUBLE NOT NULL,min_y      DOUBLE NOT NULL,max_x      DOUBLE NOT "
        "NULL,max_y      DOUBLE NOT NULL,CONSTRAINT fk_gtms_table_name FOREIGN KEY (table_name) "
        "REFERENCES %U (table_name),CONSTRAINT fk_gtms_srs FOREIGN KEY (srs_id) REFERENCES "
        "%U (srs_id))" },
};

// Fills the %s in the gpkg_geometry_columns format, so it becomes a real column name in the
// created table and part of the text SQLite stores for it. A change here would still format
// without an error, yet new files would get a different column. It is a narrow string because %s
// takes one, while the names given to %U are UTF-16.
constexpr const char* geometry_type_column = "geometry_type_name";

} // namespace

// Lends the constant list rather than a copy: the array and its strings have static storage, so
// the pointer stays valid for the whole run and the caller must not free it. The step numbers are
// not indices: the first entry has step 3 and the second step 5, so code that looks for a step has
// to compare the step field instead of subtracting an offset.
const Gpkg_table_statement* gpkg_table_statements(std::size_t& count)
{
    // Taken from the array itself, so adding or removing an entry needs no other change here. At
    // present it yields 30: ten tables and twenty triggers.
    count = std::size(statements);
    // The array decays to a pointer to its first entry, which loses the length; that is why the
    // count travels through the reference parameter.
    return statements;
}

// Works in two passes: the loop reads the format only to learn which argument each conversion
// needs, then format_statement writes the text. For gpkg_contents the loop collects three
// arguments: the schema for %I, gpkg_contents for the first %U and gpkg_spatial_ref_sys for the
// second. The statement's name field plays no part, since each trigger format spells out the
// trigger's own name; renaming a trigger therefore means editing both the field and the format.
// When the loop itself answers -1, sql has not been touched.
int format_gpkg_table_statement(const Gpkg_table_statement& statement, std::u16string_view schema, std::u16string& sql)
{
    // The arguments in the order the format's conversions take them.
    std::vector<Statement_argument> arguments;
    // Index of the next foreign-key target to hand out. It moves only when a reference is used, so
    // the references must be listed in the order their %U appear. gpkg_metadata_reference lists
    // gpkg_metadata twice for this reason: two of its foreign keys point to the same table, and
    // each %U uses up one slot.
    std::size_t next_reference = 0;
    // Tells a table's first %U, which is the name being created, from the later ones, which are
    // the targets of its foreign keys.
    bool own_name_taken = false;
    // Goes through the format by pointer because a conversion takes up two characters: the body
    // moves past the first, and the loop's own step past the second.
    for (const char* p = statement.format; *p != '\0'; ++p) {
        // Ordinary SQL text needs no argument; format_statement deals with it when it reads the
        // same format again.
        if (*p != '%')
            continue;
        // Steps onto the character after the percent sign, so a doubled %% is consumed as a pair.
        // In '%%Y-%%m' the second percent of each pair is read here as the conversion, matches no
        // branch and adds no argument, and the scan goes on at Y. Without this step the second
        // percent would be taken for the start of a new conversion. Other letters add no argument
        // either, so a format that uses a new conversion needs its own branch below.
        const char conversion = *++p;
        // Every format in the list has one %I, right after CREATE TABLE or CREATE TRIGGER, so the
        // schema is the first argument in each case. The %U in a REFERENCES clause has no schema
        // in front of it, because SQLite resolves a foreign key's parent table within the child
        // table's own database.
        if (conversion == 'I') {
            arguments.emplace_back(schema);
        } else if (conversion == 's') {
            // Only gpkg_geometry_columns has this conversion, between its own name and its two
            // references. Its five arguments are thus the schema, gpkg_geometry_columns,
            // geometry_type_name, gpkg_contents and gpkg_spatial_ref_sys.
            arguments.emplace_back(geometry_type_column);
        } else if (conversion == 'U') {
            // A trigger repeats its table's name, once after ON and again in each error message,
            // so every %U in it gets the same name. gpkg_metadata_reference_column_name_insert has
            // three of them: one after ON and one in each of its two RAISE texts. A table gets its
            // own name just once, and later %U fall through to the references.
            if (statement.kind == Gpkg_object::trigger || !own_name_taken) {
                arguments.emplace_back(statement.table);
                // Matters only for tables: a trigger passes the condition above by its kind,
                // whatever this flag says.
                own_name_taken = true;
            } else if (next_reference < statement.references.size()
                && statement.references[next_reference] != nullptr) {
                // Takes the current reference and moves on, so the next %U gets the following one.
                // In gpkg_tile_matrix_set the second %U takes index 0, gpkg_contents, and the
                // third takes index 1, gpkg_spatial_ref_sys.
                arguments.emplace_back(statement.references[next_reference++]);
            } else {
                // A table's format asks for more names than the entry supplies. An entry without
                // references holds two null pointers, so a second %U in gpkg_extensions would end
                // here at index 0. An entry that has used both slots stands at index 2, which the
                // size test catches before the array is read out of bounds.
                return -1;
            }
        } else if (conversion == '\0') {
            // The format ends in a lone percent sign, so p already stands on the terminator.
            // Returning here is necessary: the loop's own increment would move past the terminator
            // and go on reading beyond the string.
            return -1;
        }
    }
    // The arguments must match the conversions in number, order and type, which the loop above has
    // arranged. Whatever code this call answers is passed on unchanged, so a caller should treat
    // any nonzero result as a failure.
    return format_statement(sql, statement.format, arguments.data(), arguments.size());
}

} // namespace Vexa_runtimecore::Geodatabase
