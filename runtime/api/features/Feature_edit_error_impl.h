#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The data of a feature service's error for one edit.
struct Feature_edit_error_impl
{
    int code = -1;
    QString description;

    // "code" as an integer (0 when absent or not convertible), "description"
    // as text.
    void from_json(const QString& json);
};

} // namespace VexaRuntimeQt
