#pragma once

#include "geodatabase/names/Guid.h"
#include "geodatabase/tables/Attachment.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Database;
class Table;

// What a table needs of the attachments of its rows. Tables lie below the
// relationship classes that link a table to its attachment table, so the
// manager (Attachment_manager) is reached through this interface and made
// by the factory its package registers.
class Attachment_manager_
{
public:
    virtual ~Attachment_manager_() = default;

    virtual bool has_attachment_table() const = 0;
    virtual std::shared_ptr<Table> attachment_table() const = 0;
    virtual void set_table_name(std::string name) = 0;
    virtual std::string attachment_table_name() const = 0;
    // The parent's key and the attachment table's column that refers to it.
    virtual std::string parent_key_field() const = 0;
    virtual std::string attachment_key_field() const = 0;

    virtual void add_attachment(std::int64_t parent_object_id, Attachment& attachment) = 0;
    virtual void add_attachment(
        std::int64_t parent_object_id, Attachment& attachment, const Guid& parent_global_id) = 0;
    virtual void update_attachment(const Attachment& attachment) = 0;
    virtual void delete_attachment(std::int64_t parent_object_id, const Attachment& attachment) = 0;
    virtual std::vector<Attachment> query_attachments(std::int64_t parent_object_id) = 0;
    virtual std::vector<std::uint8_t> read_data(std::int64_t attachment_id) = 0;
    virtual bool has_data(std::int64_t attachment_id) = 0;
    virtual void purge_orphaned_attachments() = 0;
    // Parents known to have no attachment, such as those the service
    // reported an empty list for; deleting a parent's last attachment marks
    // it too, and adding one clears the mark.
    virtual void mark_without_attachments(std::int64_t parent_object_id) = 0;
    virtual bool is_marked_without_attachments(std::int64_t parent_object_id) const = 0;
};

// Makes the manager of a table's attachments from the database and the
// parent table's name.
using Attachment_manager_factory
    = std::shared_ptr<Attachment_manager_> (*)(const std::shared_ptr<Database>&, const std::string&);

void set_attachment_manager_factory(Attachment_manager_factory factory);
// Throws Geodatabase_exception while no factory is registered (engine_init()
// registers it, and so does the attachment code whenever it runs).
std::shared_ptr<Attachment_manager_> make_attachment_manager(
    const std::shared_ptr<Database>& database, const std::string& table_name);

} // namespace Vexa_runtimecore::Geodatabase
