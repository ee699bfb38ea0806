#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The data of an attachment description that a feature service lists.
struct Attachment_info_impl
{
    qint64 attachment_id = -1;
    QString content_type;
    qint64 size = 0;
    QString name;

    // "id" and "size" as 64-bit integers (0 when absent or not convertible),
    // "contentType" and "name" as texts.
    void from_json(const QString& json);
};

} // namespace VexaRuntimeQt
