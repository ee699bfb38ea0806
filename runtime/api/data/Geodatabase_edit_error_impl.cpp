#include "data/Geodatabase_edit_error_impl.h"

#include "data/EditOperation.h"

#include "geodatabase/sync/Sync_edit_error.h"
#include "map_renderer/features/Data_source.h"

#include <algorithm>
#include <limits>

namespace VexaRuntimeQt {

namespace {

namespace gdb = Vexa_runtimecore::Geodatabase;

bool is_zero(const gdb::Guid& guid)
{
    return std::all_of(guid.begin(), guid.end(), [](std::uint8_t byte) { return byte == 0; });
}

// The braced text of a GUID, empty for the all-zero one.
QString guid_text(const gdb::Guid& guid)
{
    if (is_zero(guid))
        return QString();
    return QString::fromStdString(Vexa_runtimecore::Map_renderer::Feature_cache::Data_source::guid_to_text(guid));
}

} // namespace

Geodatabase_edit_error_impl::~Geodatabase_edit_error_impl() = default;

bool Geodatabase_edit_error_impl::is_empty() const
{
    return object_id == -1 && global_id.isEmpty() && attachment_object_id == -1 && attachment_global_id.isEmpty()
        && error.isEmpty() && edit_operation == 0 && !is_attachment && layer_id == -1;
}

void Geodatabase_edit_error_impl::clear()
{
    *this = Geodatabase_edit_error_impl();
}

std::unique_ptr<Geodatabase_edit_error_impl> Geodatabase_edit_error_impl::clone() const
{
    return std::make_unique<Geodatabase_edit_error_impl>(*this);
}

void Geodatabase_edit_error_impl::fill_from_engine(const gdb::Sync_edit_error& record)
{
    if (record.is_attachment) {
        is_attachment = true;
        attachment_object_id = record.object_id;
        object_id = record.parent_object_id;
        attachment_global_id = guid_text(record.global_id);
        global_id = record.parent_object_id >= 0 ? guid_text(record.parent_global_id) : QString();
    } else {
        is_attachment = false;
        attachment_object_id = -1;
        attachment_global_id.clear();
        object_id = record.object_id;
        global_id = guid_text(record.global_id);
    }
    // Codes outside an int are no code the services send: -1, "none".
    const bool fits = record.code >= std::numeric_limits<int>::min() && record.code <= std::numeric_limits<int>::max();
    error = FeatureEditError(fits ? int(record.code) : -1, QString::fromStdString(record.description));
    edit_operation = record.change_type >= 1 && record.change_type <= 3 ? record.change_type : 0;
}

QString Geodatabase_edit_error_impl::to_string() const
{
    return QStringLiteral("GeodatabaseEditError [objectId=") + QString::number(object_id)
        + QStringLiteral(", globalId=") + global_id + QStringLiteral(" , attachmentObjectId=")
        + QString::number(attachment_object_id) + QStringLiteral(" , attachmentGlobalId=") + attachment_global_id
        + QStringLiteral(", FeatureEditError [") + error.toString() + QStringLiteral("], editType=")
        + edit_operation_name() + QLatin1Char(']');
}

QString Geodatabase_edit_error_impl::edit_operation_name() const
{
    return editOperationToString(edit_operation);
}

} // namespace VexaRuntimeQt
