#pragma once

#include "geodatabase/sqlite/Database_command.h"
#include "geodatabase/tables/Attachment.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Attachment_manager_;

// A prepared select over a table's rows, stepped with next_row, with the
// attachments of the current row when the table has them. Reads like the
// command it owns.
class Row_cursor
{
public:
    Row_cursor() = default;
    // Implicit: a plain select is a cursor without attachments.
    Row_cursor(std::unique_ptr<Database_command> command, std::shared_ptr<Attachment_manager_> attachments = nullptr);

    Database_command* operator->() const { return command_.get(); }
    Database_command& operator*() const { return *command_; }
    Database_command* get() const { return command_.get(); }
    explicit operator bool() const { return command_ != nullptr; }
    // Finalizes the statement now.
    void reset() { command_.reset(); }
    const std::shared_ptr<Attachment_manager_>& attachment_manager() const { return attachments_; }

    // The current row's attachments; each does nothing (lists none) when
    // the table has no attachments. A row with a GlobalID links new
    // attachments by it, else by its object id.
    std::vector<Attachment> query_attachments() const;
    void add_attachment(Attachment& attachment) const;
    void update_attachment(const Attachment& attachment) const;
    void delete_attachment(const Attachment& attachment) const;
    void mark_without_attachments() const;

private:
    std::unique_ptr<Database_command> command_;
    std::shared_ptr<Attachment_manager_> attachments_;
};

} // namespace Vexa_runtimecore::Geodatabase
