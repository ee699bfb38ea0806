#pragma once

#include "core/SyncDirection.h"

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

// How one layer of a sync-enabled feature service takes part in a sync: the
// layer id (-1), the direction (Bidirectional), and the server and client
// generations (0) that mark how far it was synchronised. Copies are
// independent.
class LayerSyncInfo
{
public:
    LayerSyncInfo();
    LayerSyncInfo(const LayerSyncInfo& other);
    LayerSyncInfo& operator=(const LayerSyncInfo& other);
    ~LayerSyncInfo();

    int layerId() const;
    void setLayerId(int id);
    SyncDirection syncDirection() const;
    void setSyncDirection(SyncDirection direction);
    qint64 serverGen() const;
    void setServerGen(qint64 generation);

    // Id -1 and both generations 0; the direction plays no part.
    bool isEmpty() const;

    // {"clientGen":…,"id":…,"serverGen":…,"syncDirection":"…"}.
    QString toJson() const;
    // Reads the four members: a missing or unconvertible number gives 0 (so
    // does text that is not JSON), a missing or empty direction keeps the
    // direction, one that is not "download" or "upload" is Bidirectional.
    void setJson(const QString& json);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};

} // namespace VexaRuntimeQt
