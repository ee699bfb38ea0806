#pragma once

#include <QString>

namespace VexaRuntimeQt {

struct NA_message_impl
{
    QString description;
    // As the service or solver gives it; local solves use 50.
    int type = 0;
};

} // namespace VexaRuntimeQt
