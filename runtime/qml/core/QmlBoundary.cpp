/*
 * Delivers a caught failure as an error signal, a logged warning or nothing, as the caller chose.
 */
#include "core/QmlBoundary.h"

#include "core/QmlEnums.h"
#include "core/QmlLogging.h"
#include "core/QmlObject.h"

namespace QmlBoundary {

void report(QObject* object, const char* call, const char* what, Report how)
{
    if (how == Report::Silent)
        return;
    const QString description = what ? QString::fromUtf8(what) : QStringLiteral("Unknown error");
    auto* runtimeObject = qobject_cast<QmlObject*>(object);
    // The cast gives null for a null or foreign object, so such an error falls through to the
    // warning.
    if (how == Report::Error && runtimeObject) {
        runtimeObject->raiseError(QmlEnums::CategoryUnknown, description);
        return;
    }
    qCWarning(qmlCoreCategory) << call << "failed:" << description;
}

} // namespace QmlBoundary
