#include "features/SyncCapabilities.h"

#include "features/present_flags.h"

namespace VexaRuntimeQt {

struct SyncCapabilities::Record
{
    bool supports_async = false;
    bool supports_registering_existing_data = false;
    bool supports_sync_direction_control = false;
    bool supports_per_replica_sync = false;
    bool supports_per_layer_sync = false;
    bool is_read = false;
};

SyncCapabilities::SyncCapabilities()
    : m_record(std::make_unique<Record>())
{ }

SyncCapabilities::SyncCapabilities(const SyncCapabilities& other)
    : m_record(std::make_unique<Record>(*other.m_record))
{ }

SyncCapabilities& SyncCapabilities::operator=(const SyncCapabilities& other)
{
    *m_record = *other.m_record;
    return *this;
}

SyncCapabilities::~SyncCapabilities() = default;

bool SyncCapabilities::supportsAsync() const
{
    return m_record->supports_async;
}

bool SyncCapabilities::supportsRegisteringExistingData() const
{
    return m_record->supports_registering_existing_data;
}

bool SyncCapabilities::supportsSyncDirectionControl() const
{
    return m_record->supports_sync_direction_control;
}

bool SyncCapabilities::supportsPerReplicaSync() const
{
    return m_record->supports_per_replica_sync;
}

bool SyncCapabilities::supportsPerLayerSync() const
{
    return m_record->supports_per_layer_sync;
}

bool SyncCapabilities::isRead() const
{
    return m_record->is_read;
}

void SyncCapabilities::setJson(const QString& json)
{
    Record& record = *m_record;
    read_present_flags(json,
        {
            { "supportsAsync", &record.supports_async },
            { "supportsRegisteringExistingData", &record.supports_registering_existing_data },
            { "supportsSyncDirectionControl", &record.supports_sync_direction_control },
            { "supportsPerLayerSync", &record.supports_per_layer_sync },
            { "supportsPerReplicaSync", &record.supports_per_replica_sync },
        });
    record.is_read = true;
}

} // namespace VexaRuntimeQt
