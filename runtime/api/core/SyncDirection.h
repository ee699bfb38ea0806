#pragma once

#include <QString>

namespace VexaRuntimeQt {

// How a layer of a sync-enabled feature service takes part in a sync.
enum SyncDirection : int {
    SyncDirectionDownload = 0,
    SyncDirectionUpload = 1,
    SyncDirectionBidirectional = 2,
};

// "download", "upload", "bidirectional"; the empty text for any other value.
QString sync_direction_to_string(SyncDirection direction);
// "download" and "upload" exactly (case-sensitive); any other text is Bidirectional.
SyncDirection sync_direction_from_string(const QString& text);

} // namespace VexaRuntimeQt
