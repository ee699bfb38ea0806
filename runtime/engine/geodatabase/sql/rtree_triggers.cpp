#include "geodatabase/sql/rtree_triggers.h"

#include "geodatabase/sql/format_statement.h"

#include "common/text/utf_text.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The statements by kind; %I takes the names in the order below each.
constexpr const char* trigger_formats[] = {
    // trigger, table, column, column, R-tree, key, column x4
    "CREATE TRIGGER %I AFTER INSERT ON %I WHEN (NEW.%I NOT NULL AND NOT ST_IsEmpty (NEW.%I)) BEGIN INSERT INTO %I "
    "VALUES (NEW.%I,ST_MinX(NEW.%I),ST_MaxX(NEW.%I),ST_MinY(NEW.%I),ST_MaxY(NEW.%I));END",
    // trigger, table, column, R-tree, key
    "CREATE TRIGGER %I AFTER DELETE ON %I WHEN OLD.%I NOT NULL BEGIN DELETE FROM %I WHERE id = OLD.%I; END",
    // trigger, column, table, key, key, column, column, R-tree, key, column x4
    "CREATE TRIGGER %I AFTER UPDATE OF %I ON %I WHEN OLD.%I = NEW.%I AND (NEW.%I NOT NULL AND NOT ST_IsEmpty "
    "(NEW.%I)) BEGIN INSERT OR REPLACE INTO %I VALUES ( NEW.%I, ST_MinX(NEW.%I),ST_MaxX(NEW.%I), "
    "ST_MinY(NEW.%I),ST_MaxY(NEW.%I)); END",
    // trigger, column, table, key, key, column, column, R-tree, key
    "CREATE TRIGGER %I AFTER UPDATE OF %I ON %I WHEN OLD.%I = NEW.%I AND (NEW.%I IS NULL OR ST_IsEmpty "
    "(NEW.%I)) BEGIN DELETE FROM %I WHERE id = OLD.%I; END",
    // trigger, table, key, key, column, column, R-tree, key, R-tree, key, column x4; on any update,
    // as GDAL words it, so that a change of the key alone moves the box too
    "CREATE TRIGGER %I AFTER UPDATE ON %I WHEN OLD.%I != NEW.%I AND (NEW.%I NOT NULL AND NOT ST_IsEmpty "
    "(NEW.%I)) BEGIN DELETE FROM %I WHERE id = OLD.%I; INSERT OR REPLACE INTO %I VALUES ( NEW.%I, "
    "ST_MinX(NEW.%I),ST_MaxX(NEW.%I), ST_MinY(NEW.%I),ST_MaxY(NEW.%I)); END",
    // trigger, table, key, key, column, column, R-tree, key, key; on any update likewise
    "CREATE TRIGGER %I AFTER UPDATE ON %I WHEN OLD.%I != NEW.%I AND (NEW.%I IS NULL OR ST_IsEmpty "
    "(NEW.%I)) BEGIN DELETE FROM %I WHERE id IN (OLD.%I,NEW.%I); END",
};

std::u16string unqualified_name(std::u16string_view table, std::u16string_view column, int kind)
{
    return u"rtree_" + std::u16string(table) + u"_" + std::u16string(column) + u"_"
        + Common::utf8_to_utf16(rtree_trigger_kinds[kind]);
}

} // namespace

std::u16string rtree_trigger_statement(
    int kind, std::u16string_view table, std::u16string_view column, std::u16string_view key)
{
    const std::u16string trigger = unqualified_name(table, column, kind);
    const std::u16string rtree = u"rtree_" + std::u16string(table) + u"_" + std::u16string(column);
    const std::u16string_view t = table;
    const std::u16string_view c = column;
    const std::u16string_view k = key;
    const std::u16string_view r = rtree;
    std::u16string sql;
    int rc = -1;
    switch (kind) {
    case 0:
        rc = format_statement(sql, trigger_formats[0], { trigger, t, c, c, r, k, c, c, c, c });
        break;
    case 1:
        rc = format_statement(sql, trigger_formats[1], { trigger, t, c, r, k });
        break;
    case 2:
        rc = format_statement(sql, trigger_formats[2], { trigger, c, t, k, k, c, c, r, k, c, c, c, c });
        break;
    case 3:
        rc = format_statement(sql, trigger_formats[3], { trigger, c, t, k, k, c, c, r, k });
        break;
    case 4:
        rc = format_statement(sql, trigger_formats[4], { trigger, t, k, k, c, c, r, k, r, k, c, c, c, c });
        break;
    case 5:
        rc = format_statement(sql, trigger_formats[5], { trigger, t, k, k, c, c, r, k, k });
        break;
    default:
        break;
    }
    return rc == 0 ? sql : std::u16string();
}

std::u16string rtree_trigger_name(
    std::u16string_view schema, std::u16string_view table, std::u16string_view column, int kind)
{
    return quoted_identifier(schema) + u"." + quoted_identifier(unqualified_name(table, column, kind));
}

} // namespace Vexa_runtimecore::Geodatabase
