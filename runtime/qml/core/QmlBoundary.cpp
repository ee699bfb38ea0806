#include "core/QmlBoundary.h"

#include "core/QmlEnums.h"
#include "core/QmlLogging.h"
#include "core/QmlObject.h"

namespace QmlBoundary {

void report(QObject* object, const char* call, const char* what)
{
    const QString description = what ? QString::fromUtf8(what) : QStringLiteral("Unknown error");
    if (auto* runtimeObject = qobject_cast<QmlObject*>(object)) {
        runtimeObject->raiseError(QmlEnums::CategoryUnknown, description);
        return;
    }
    qCWarning(qmlCoreCategory) << call << "failed:" << description;
}

} // namespace QmlBoundary
