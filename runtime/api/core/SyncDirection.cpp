/*
 * Translates sync directions to and from their texts through one table, so both ways always agree
 * on the spelling.
 */
#include "core/SyncDirection.h"

#include "vocabulary/value_text_table.h"

namespace VexaRuntimeQt {

namespace {

constexpr Value_text sync_directions[] = {
    { SyncDirectionDownload, "download" },
    { SyncDirectionUpload, "upload" },
    { SyncDirectionBidirectional, "bidirectional" },
};

} // namespace

QString sync_direction_to_string(SyncDirection direction)
{
    return text_of(sync_directions, direction);
}

SyncDirection sync_direction_from_string(const QString& text)
{
    // The last argument is the result for a text the table lacks, such as "Upload" or an empty
    // one.
    return static_cast<SyncDirection>(value_of(sync_directions, text, SyncDirectionBidirectional));
}

} // namespace VexaRuntimeQt
