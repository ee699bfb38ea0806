#include "core/load_failure_log.h"

#include <QDebug>

namespace VexaRuntimeQt {

void log_load_failure(const QString& what, const QString& error)
{
    qWarning().noquote() << what << "failed to load:" << error;
}

} // namespace VexaRuntimeQt
