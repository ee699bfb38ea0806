// Ownership-based access control: a row belongs to the user in its creator
// column, and the service says whether others may update, delete or see it.
// Rows whose creator is "Vexa_Anonymous" or empty are everybody's.

#include "geodatabase/tables/Table.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/tables/Query_filter.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// A string literal of the text, its quotes doubled.
std::string sql_literal(const std::string& text)
{
    std::string literal = "'";
    for (const char c : text) {
        literal += c;
        if (c == '\'')
            literal += '\'';
    }
    return literal + "'";
}

} // namespace

// The names are quoted: a stored creator name such as "x = x or 1" must name
// a column, never widen the condition.
std::string Table::owner_condition() const
{
    const std::string creator = quote_identifier(definition_.creator_field_name());
    return "(" + creator + " = ? COLLATE NOCASE or " + creator + " = 'Vexa_Anonymous' or " + creator + " = '')";
}

bool Table::may_update_row(std::int64_t object_id)
{
    if (!definition_.has_editor_tracking() || service_edit_mode_)
        return true;
    load_service_info();
    if (allow_others_to_update_)
        return true;
    Database& database = live_database();
    auto command = database.create_command("SELECT 1 FROM " + quote_identifier(definition_.name()) + " WHERE "
        + quote_identifier(definition_.field_name_of_type(Value_type::object_id)) + " = ? AND " + owner_condition());
    command->bind_int64(1, object_id);
    command->bind_string(2, database.owner_name());
    return command->next_row();
}

bool Table::may_delete_rows(const std::vector<std::int64_t>& object_ids)
{
    if (!definition_.has_editor_tracking() || service_edit_mode_)
        return true;
    load_service_info();
    if (allow_others_to_delete_)
        return true;
    Database& database = live_database();
    const std::string user = database.owner_name();
    const std::string table = quote_identifier(definition_.name());
    const std::string object_id = quote_identifier(definition_.field_name_of_type(Value_type::object_id));
    const std::string creator = quote_identifier(definition_.creator_field_name());
    const auto some_row = [&](const std::string& condition) {
        auto command = database.new_command();
        const std::string selection = command->selection_name();
        command->set_sql("SELECT 1 FROM " + table + " WHERE " + object_id + " in " + selection + " AND " + condition);
        command->prepare(Statement_kind::select);
        command->set_selection_ids(std::make_shared<const Row_id_set>(object_ids));
        command->bind_string(1, user);
        return command->next_row();
    };
    // Every listed row that exists must be the user's or everybody's, and at
    // least one must exist.
    return some_row(owner_condition()) && !some_row("(" + creator + " IS NULL OR NOT " + owner_condition() + ")");
}

// Searches while others' rows are hidden: only the user's and everybody's
// rows. The user name goes in as a literal, its quotes doubled, since the
// filter's clauses are text.
void Table::restrict_to_owner(Query_filter& filter)
{
    if (definition_.creator_field_name().empty())
        return;
    const std::string creator = quote_identifier(definition_.creator_field_name());
    const std::string condition = "(" + creator + " = " + sql_literal(live_database().owner_name())
        + " COLLATE NOCASE or " + creator + " = 'Vexa_Anonymous' or " + creator + " = '')";
    filter.where_clause = filter.where_clause.empty() ? condition : "(" + filter.where_clause + ") and " + condition;
}

} // namespace Vexa_runtimecore::Geodatabase
