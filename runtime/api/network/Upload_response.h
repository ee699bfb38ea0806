#pragma once

#include <QDateTime>
#include <QString>

namespace VexaRuntimeQt {

// How far a multipart upload got: the service's answer to one step and the
// bytes of the device sent so far (registered as "Upload_response").
struct Upload_response
{
    // Reads "success" and, inside "item", "itemID", "itemName",
    // "description", "date" (milliseconds since the epoch: a value that does
    // not convert to a 64-bit integer is the epoch itself; absent, null),
    // "committed" and "serviceName". What is missing stays empty, false or
    // null; text that is not a JSON object gives an empty response.
    static Upload_response from_json(const QString& json);

    // Not a success, no texts, no date, not committed: nothing to report.
    bool is_empty() const;

    bool success = false;
    QString item_id;
    QString item_name;
    QString description;
    QDateTime date;
    bool committed = false;
    QString service_name;
    // The uploaded device's size and the position reached in it.
    qint64 total_bytes = 0;
    qint64 bytes_sent = 0;
};

} // namespace VexaRuntimeQt

// Moved in memory by Qt's containers and queued connections: it holds no
// pointer into itself.
Q_DECLARE_TYPEINFO(VexaRuntimeQt::Upload_response, Q_MOVABLE_TYPE);
