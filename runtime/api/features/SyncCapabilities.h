#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

// The sync capabilities of a feature service ("syncCapabilities"): all false
// until read. A read sets the flags it finds, keeps those it does not, and
// marks the value as read. Copies are independent.
class SyncCapabilities
{
public:
    SyncCapabilities();
    SyncCapabilities(const SyncCapabilities& other);
    SyncCapabilities& operator=(const SyncCapabilities& other);
    ~SyncCapabilities();

    bool supportsAsync() const;
    bool supportsRegisteringExistingData() const;
    bool supportsSyncDirectionControl() const;
    bool supportsPerReplicaSync() const;
    bool supportsPerLayerSync() const;
    // True after any read.
    bool isRead() const;

    void setJson(const QString& json);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};

} // namespace VexaRuntimeQt
