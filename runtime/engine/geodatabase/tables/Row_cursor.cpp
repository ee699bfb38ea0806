#include "geodatabase/tables/Row_cursor.h"

#include "geodatabase/tables/Attachment_manager_.h"

namespace Vexa_runtimecore::Geodatabase {

Row_cursor::Row_cursor(std::unique_ptr<Database_command> command, std::shared_ptr<Attachment_manager_> attachments)
    : command_(std::move(command))
    , attachments_(std::move(attachments))
{ }

std::vector<Attachment> Row_cursor::query_attachments() const
{
    if (!attachments_)
        return {};
    return attachments_->query_attachments(command_->get_object_id());
}

void Row_cursor::add_attachment(Attachment& attachment) const
{
    if (!attachments_)
        return;
    if (command_->has_global_id())
        attachments_->add_attachment(command_->get_object_id(), attachment, command_->get_global_id());
    else
        attachments_->add_attachment(command_->get_object_id(), attachment);
}

void Row_cursor::update_attachment(const Attachment& attachment) const
{
    if (attachments_)
        attachments_->update_attachment(attachment);
}

void Row_cursor::delete_attachment(const Attachment& attachment) const
{
    if (attachments_)
        attachments_->delete_attachment(command_->get_object_id(), attachment);
}

void Row_cursor::mark_without_attachments() const
{
    if (attachments_)
        attachments_->mark_without_attachments(command_->get_object_id());
}

} // namespace Vexa_runtimecore::Geodatabase
