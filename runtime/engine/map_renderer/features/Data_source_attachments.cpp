// Attachments the service lists for a row, stored first without their bytes
// and then given their bytes one by one.

#include "common/errors/Common_exceptions.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/tables/Attachment.h"
#include "geodatabase/tables/Attachment_manager_.h"
#include "geodatabase/tables/Query_filter.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Server_write_scope.h"
#include "map_renderer/features/cache_errors.h"

namespace Vexa_runtimecore::Map_renderer {

namespace Gdb = Geodatabase;
using Common::JSON_token;

namespace {

// One element of "attachmentInfos": its four members, any order, others
// skipped; a missing one raises the JSON key-not-found exception.
Gdb::Attachment read_attachment_info(Common::JSON_parser& parser)
{
    // The parser stands on the element's opening brace here, so the first next_token answers a
    // field name, or the end of an empty object.
    Gdb::Attachment attachment;
    // One flag each for id, name, contentType and size, in that order. An element with only the
    // first three ends as {true, true, true, false} and raises key-not-found; a member given twice
    // keeps its last value.
    bool has[4] = {};
    for (JSON_token token = parser.next_token(); token == JSON_token::field_name; token = parser.next_token()) {
        const std::string name = parser.current_string();
        const JSON_token value = parser.next_token();
        if (name == "id" && (value == JSON_token::value_int32 || value == JSON_token::value_int64)) {
            attachment.id = parser.current_int64();
            has[0] = true;
        } else if (name == "name" && value == JSON_token::value_string) {
            attachment.name = parser.current_string();
            has[1] = true;
        } else if (name == "contentType" && value == JSON_token::value_string) {
            attachment.content_type = parser.current_string();
            has[2] = true;
        } else if (name == "size" && value == JSON_token::value_int32) {
            // Only a 32-bit token gets here. A size sent as value_int64 falls to the next branch
            // and is refused, so the number is not cut down to fit.
            attachment.size = parser.current_int32();
            has[3] = true;
        } else if (name == "id" || name == "name" || name == "contentType" || name == "size") {
            // A known member with the wrong kind of value, null included, is invalid JSON rather
            // than a missing key.
            raise_invalid_json();
        } else {
            // Passes over a nested object or array whole; otherwise its field names would be read
            // as members of this element.
            parser.skip_children();
        }
    }
    // The loop ends at whatever is not a field name, and only the closing brace is a proper end.
    if (parser.current_token() != JSON_token::end_object)
        raise_invalid_json();
    for (bool present : has)
        if (!present)
            throw Common::JSON_object_key_not_found_exception();
    // A size is a count of bytes: never negative.
    if (attachment.size < 0)
        raise_invalid_json();
    return attachment;
}

} // namespace

using Source = Feature_cache::Data_source;

// Looks the attachment table up once and keeps it, so later calls return at once. The table's
// definition and its manager must both confirm attachments. table_ must be set before the call;
// add_attachment_infos and set_attachment_data test it first.
void Source::open_attachment_table()
{
    if (attachment_table_)
        return;
    if (!table_->definition().has_attachments())
        raise_cache<Common::Internal_error_exception>("Attachments are not enabled for this data source.");
    const std::shared_ptr<Gdb::Attachment_manager_> manager = table_->attachment_manager();
    if (!manager || !manager->has_attachment_table())
        raise_cache<Common::Internal_error_exception>("Attachments are not enabled for this data source.");
    attachment_table_ = manager->attachment_table();
}

// Searches by the object-id field and returns the cursor already moved onto the row, so callers
// use it without another next_row. For id 12 and a field OBJECTID the clause is "OBJECTID == 12".
Gdb::Row_cursor Source::row_by_id(std::int64_t object_id)
{
    Gdb::Query_filter filter;
    filter.set_where_clause(quote_identifier(oid_field_) + " == " + std::to_string(object_id));
    Gdb::Row_cursor cursor = table_->search(filter);
    if (!cursor->next_row())
        raise_cache<Common::Not_found_exception>("Row not found.");
    return cursor;
}

void Source::add_attachment_infos(Common::JSON_parser& parser, std::int64_t object_id)
{
    if (!table_)
        raise_cache<Common::Illegal_state_exception>("Cannot add attachments to an uninitialized data source.");
    open_attachment_table();
    Gdb::Row_cursor row = row_by_id(object_id);
    // next_token runs only when the parser is not yet on the opening brace, so either starting
    // position consumes the same input.
    if (parser.current_token() != JSON_token::start_object && parser.next_token() != JSON_token::start_object)
        raise_invalid_json();
    for (JSON_token token = parser.next_token(); token == JSON_token::field_name; token = parser.next_token()) {
        // The name must be compared before next_token moves the parser on to the value. Case is
        // ignored here, while the members inside each element must match exactly.
        const bool infos = Gdb::equal_nocase(parser.current_string(), "attachmentInfos");
        const JSON_token value = parser.next_token();
        if (!infos) {
            parser.skip_children();
            continue;
        }
        if (value != JSON_token::start_array)
            raise_invalid_json();
        // Lives to the end of this pass of the loop, so it covers the empty-list mark as well as
        // every attachment added below.
        const Server_write_scope scope(*attachment_table_);
        JSON_token element = parser.next_token();
        // The service has none for the row: recorded, nothing stored.
        if (element == JSON_token::end_array)
            row.mark_without_attachments();
        for (; element == JSON_token::start_object; element = parser.next_token()) {
            Gdb::Attachment attachment = read_attachment_info(parser);
            // Copied before add_attachment is handed the object, so what is remembered is the size
            // the service listed.
            const std::int32_t size = attachment.size;
            row.add_attachment(attachment);
            // A later list naming the same attachment id replaces the size kept for it.
            listed_sizes_[attachment.id] = size;
        }
        if (element != JSON_token::end_array)
            raise_invalid_json();
    }
}

void Source::set_attachment_data(std::int64_t object_id, std::int64_t attachment_id, std::vector<std::uint8_t> bytes)
{
    if (!table_)
        raise_cache<Common::Illegal_state_exception>("Cannot add attachment data to an uninitialized data source.");
    open_attachment_table();
    Gdb::Row_cursor row = row_by_id(object_id);
    std::vector<Gdb::Attachment> attachments = row.query_attachments();
    auto found = attachments.end();
    for (auto it = attachments.begin(); it != attachments.end(); ++it)
        if (it->id == attachment_id)
            found = it;
    if (found == attachments.end())
        raise_cache<Common::Not_found_exception>("Attachment not found.");
    // The list's size is checked against the bytes, never trusted to size
    // anything.
    const auto listed = listed_sizes_.find(attachment_id);
    // read_attachment_info refuses negative sizes, so the cast cannot wrap. With 1024 listed, 1000
    // bytes are refused; the comparison applies only to ids listed through this source object,
    // since the sizes are held in memory.
    if (listed != listed_sizes_.end() && static_cast<std::size_t>(listed->second) != bytes.size())
        raise_invalid_json();
    // The count is taken before the bytes are moved away in the next statement; afterwards the
    // vector's size could not be relied on.
    found->size = static_cast<std::int32_t>(bytes.size());
    found->set_data(std::move(bytes));
    const Server_write_scope scope(*attachment_table_);
    // found points into the local copy returned by query_attachments, so the new size and bytes
    // reach the table only through this call.
    row.update_attachment(*found);
}

} // namespace Vexa_runtimecore::Map_renderer
