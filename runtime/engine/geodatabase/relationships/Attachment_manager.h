#pragma once

#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/tables/Attachment.h"
#include "geodatabase/tables/Attachment_manager_.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Database;
class Relationship_class;
class Table;

// "T__ATTACH" and "T__ATTACHREL"; a quoted table name gives quoted names.
std::string attachment_table_name(const std::string& table_name);
std::string attachment_relationship_name(const std::string& table_name);

// The attachment table of the parent table (linked by the parent's GlobalID
// when it has one, else by its object id) and the composite attachment
// relationship class between them.
void create_attachment_schema(const std::shared_ptr<Database>& database, const Table_definition& parent);

// Lets tables reach their attachments: registers the factory of their
// managers. engine_init() calls it; so does making a manager or an
// attachment schema, so a program that never called engine_init() still
// finds the attachments of tables it gave attachments itself.
void initialize_attachments();

// The attachments of one parent table's rows. Edits check that the current
// user may update the parent row.
class Attachment_manager : public Attachment_manager_, public std::enable_shared_from_this<Attachment_manager>
{
public:
    // A table without an attachment relationship gets a manager with no
    // attachment table.
    static std::shared_ptr<Attachment_manager> create(std::shared_ptr<Database> database, std::string table_name);

    bool has_attachment_table() const override { return attachment_table_ != nullptr; }
    std::shared_ptr<Table> attachment_table() const override { return attachment_table_; }
    const std::string& table_name() const { return table_name_; }
    void set_table_name(std::string name) override { table_name_ = std::move(name); }
    std::string attachment_table_name() const override;
    std::string parent_key_field() const override;
    std::string attachment_key_field() const override;

    // The attachment's id is set from the stored row.
    void add_attachment(std::int64_t parent_object_id, Attachment& attachment) override;
    void add_attachment(
        std::int64_t parent_object_id, Attachment& attachment, const Guid& parent_global_id) override;
    void update_attachment(const Attachment& attachment) override;
    // No_rows_affected_exception (3042) when the attachment is not stored.
    void delete_attachment(std::int64_t parent_object_id, const Attachment& attachment) override;
    // Without their bytes.
    std::vector<Attachment> query_attachments(std::int64_t parent_object_id) override;
    // Empty for NULL data or an id that is not stored.
    std::vector<std::uint8_t> read_data(std::int64_t attachment_id) override;
    bool has_data(std::int64_t attachment_id) override;
    void drop_attachment_schema();
    // Removes the archived attachment rows, not edited since the last
    // acknowledged upload, whose parent row no longer exists. Only on a
    // change-tracked attachment table.
    void purge_orphaned_attachments() override;
    // Follows the parent's change tracking: the attachment table is altered
    // to the flag (its archive columns, view and triggers come or go).
    void set_change_tracked(bool change_tracked);

    void mark_without_attachments(std::int64_t parent_object_id) override
    {
        std::lock_guard lock(marks_mutex_);
        parents_without_attachments_.insert(parent_object_id);
    }
    bool is_marked_without_attachments(std::int64_t parent_object_id) const override
    {
        std::lock_guard lock(marks_mutex_);
        return parents_without_attachments_.count(parent_object_id) != 0;
    }

private:
    Attachment_manager(std::shared_ptr<Database> database, std::string table_name);
    void check_may_update(std::int64_t parent_object_id);
    void add(std::int64_t parent_object_id, Attachment& attachment, const Guid* parent_global_id);

    std::shared_ptr<Database> database_;
    std::string table_name_;
    std::shared_ptr<Relationship_class> relationship_class_;
    std::shared_ptr<Table> attachment_table_;
    // The marks are set from the tasks that read a service's attachment
    // infos while other tasks add and delete attachments.
    mutable std::mutex marks_mutex_;
    std::set<std::int64_t> parents_without_attachments_;
};

} // namespace Vexa_runtimecore::Geodatabase
