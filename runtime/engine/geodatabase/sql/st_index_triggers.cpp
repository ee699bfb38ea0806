#include "geodatabase/sql/st_index_triggers.h"

#include "geodatabase/sql/format_statement.h"

#include "common/text/utf_text.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The index table's name reaches the functions as the text of its
// double-quoted name: SQLite finds no column of that name in the trigger
// and reads it as a string literal.
constexpr const char* st_trigger_formats[] = {
    // trigger, table, index, column
    "CREATE TRIGGER \"%U\" AFTER INSERT ON \"%U\" FOR EACH ROW BEGIN SELECT InsertIndexEntry "
    "(\"%U\",NEW.\"%U\",NEW._ROWID_,2); END",
    // trigger, table, index
    "CREATE TRIGGER \"%U\" AFTER DELETE ON \"%U\" FOR EACH ROW BEGIN DELETE FROM \"%U\" WHERE pkid = OLD._ROWID_; "
    "END",
    // trigger, column, table, index, column
    "CREATE TRIGGER \"%U\" AFTER UPDATE OF \"%U\" ON \"%U\" WHEN OLD._ROWID_ = NEW._ROWID_ BEGIN SELECT "
    "UpdateIndexEntry (\"%U\",NEW.\"%U\",NEW._ROWID_,2); END",
    // trigger, table, index, index, column; on any update, so that a change
    // of the rowid alone moves the box too
    "CREATE TRIGGER \"%U\" AFTER UPDATE ON \"%U\" WHEN OLD._ROWID_ != NEW._ROWID_ BEGIN DELETE FROM \"%U\" WHERE "
    "pkid = OLD._ROWID_; SELECT UpdateIndexEntry (\"%U\",NEW.\"%U\",NEW._ROWID_,2); END",
};

std::u16string unquoted_trigger_name(std::u16string_view table, std::u16string_view column, int kind)
{
    return u"st_" + Common::utf8_to_utf16(st_trigger_kinds[kind]) + u"_trigger_" + std::u16string(table) + u"_"
        + std::u16string(column);
}

} // namespace

std::u16string st_index_table(std::u16string_view table, std::u16string_view column)
{
    return u"st_spindex__" + std::u16string(table) + u"_" + std::u16string(column);
}

std::u16string st_trigger_statement(int kind, std::u16string_view table, std::u16string_view column)
{
    const std::u16string trigger = unquoted_trigger_name(table, column, kind);
    const std::u16string index = st_index_table(table, column);
    const std::u16string_view t = table;
    const std::u16string_view c = column;
    const std::u16string_view i = index;
    std::u16string sql;
    int rc = -1;
    switch (kind) {
    case 0:
        rc = format_statement(sql, st_trigger_formats[0], { trigger, t, i, c });
        break;
    case 1:
        rc = format_statement(sql, st_trigger_formats[1], { trigger, t, i });
        break;
    case 2:
        rc = format_statement(sql, st_trigger_formats[2], { trigger, c, t, i, c });
        break;
    case 3:
        rc = format_statement(sql, st_trigger_formats[3], { trigger, t, i, i, c });
        break;
    default:
        break;
    }
    return rc == 0 ? sql : std::u16string();
}

std::u16string st_trigger_name(
    std::u16string_view schema, std::u16string_view table, std::u16string_view column, int kind)
{
    std::u16string quoted;
    format_statement(quoted, "\"%U\"", { unquoted_trigger_name(table, column, kind) });
    return quoted_identifier(schema) + u"." + quoted;
}

} // namespace Vexa_runtimecore::Geodatabase
