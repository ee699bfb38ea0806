#pragma once

#include "features/FeatureEditError.h"

#include <QString>

namespace VexaRuntimeQt {

// The data of one per-feature outcome of an edit sent to a feature service.
struct Feature_edit_result_impl
{
    qint64 object_id = -1;
    QString global_id;
    bool success = false;
    FeatureEditError error;

    // "objectId" as a 64-bit integer (0 when absent), "globalId" as text,
    // "success" as a boolean, and "error" when it is a non-empty object
    // (otherwise the error stays).
    void from_json(const QString& json);
};

} // namespace VexaRuntimeQt
