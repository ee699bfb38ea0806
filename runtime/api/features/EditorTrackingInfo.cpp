/*
 * Holds the four editor tracking flags and a mark that a reading took place, in a record private
 * to this source. Reading hands the addresses of the flags to read_present_flags, which fills them
 * in directly; copying takes over the whole record, the mark included.
 */
#include "features/EditorTrackingInfo.h"

#include "features/present_flags.h"

namespace VexaRuntimeQt {

struct EditorTrackingInfo::Record
{
    bool enable_editor_tracking = false;
    bool enable_ownership_access_control = false;
    bool allow_others_to_update = false;
    bool allow_others_to_delete = false;
    bool is_read = false;
};

EditorTrackingInfo::EditorTrackingInfo()
    : m_record(std::make_unique<Record>())
{ }

EditorTrackingInfo::EditorTrackingInfo(const EditorTrackingInfo& other)
    : m_record(std::make_unique<Record>(*other.m_record))
{ }

// Writes into the existing record, so no allocation happens and self-assignment changes nothing.
EditorTrackingInfo& EditorTrackingInfo::operator=(const EditorTrackingInfo& other)
{
    *m_record = *other.m_record;
    return *this;
}

// Defined here because the unique_ptr can delete a Record only where that type is complete.
EditorTrackingInfo::~EditorTrackingInfo() = default;

bool EditorTrackingInfo::enableEditorTracking() const
{
    return m_record->enable_editor_tracking;
}

bool EditorTrackingInfo::enableOwnershipAccessControl() const
{
    return m_record->enable_ownership_access_control;
}

bool EditorTrackingInfo::allowOthersToUpdate() const
{
    return m_record->allow_others_to_update;
}

bool EditorTrackingInfo::allowOthersToDelete() const
{
    return m_record->allow_others_to_delete;
}

bool EditorTrackingInfo::isRead() const
{
    return m_record->is_read;
}

void EditorTrackingInfo::setJson(const QString& json)
{
    Record& record = *m_record;
    // Flags whose key is absent keep their value, so readings add up: if one text sets
    // allowOthersToUpdate to true and the next omits it, it stays true. Start from a new object
    // when old values must not linger.
    read_present_flags(json,
        {
            { "enableEditorTracking", &record.enable_editor_tracking },
            { "enableOwnershipAccessControl", &record.enable_ownership_access_control },
            { "allowOthersToUpdate", &record.allow_others_to_update },
            { "allowOthersToDelete", &record.allow_others_to_delete },
        });
    // Set without looking at the outcome, so it tells that setJson was called, not that any flag
    // was found.
    record.is_read = true;
}

} // namespace VexaRuntimeQt
