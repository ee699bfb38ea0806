/*
 * Chooses the wrapper class for a public domain from its type number and gives the new wrapper to
 * the script engine.
 */
#include "features/QmlDomainFactory.h"

#include "core/QmlLogging.h"
#include "features/QmlCodedValueDomain.h"
#include "features/QmlInheritedDomain.h"
#include "features/QmlRangeDomain.h"

#include "features/Domain.h"

#include <QQmlEngine>

namespace {

template <typename T>
QmlDomain* scriptOwnedDomain(VexaRuntimeQt::Domain* domain, QObject* parent)
{
    auto* wrapper = new T(domain, parent);
    // The engine collects the wrapper once no script refers to it, but only while it has no
    // parent; with a parent, the parent deletes it. The domain itself is only borrowed.
    QQmlEngine::setObjectOwnership(wrapper, QQmlEngine::JavaScriptOwnership);
    return wrapper;
}

} // namespace

QmlDomain* QmlDomainFactory::create(VexaRuntimeQt::Domain* domain, QObject* parent)
{
    if (!domain)
        return nullptr;
    switch (domain->type()) {
    // A domain without a type is an expected case and returns null silently, while an unknown
    // number is logged.
    case QmlEnums::DomainTypeNoType:
        return nullptr;
    case QmlEnums::DomainTypeRange:
        return scriptOwnedDomain<QmlRangeDomain>(domain, parent);
    case QmlEnums::DomainTypeInherited:
        return scriptOwnedDomain<QmlInheritedDomain>(domain, parent);
    case QmlEnums::DomainTypeCodedValue:
        return scriptOwnedDomain<QmlCodedValueDomain>(domain, parent);
    default:
        qCWarning(qmlFeatureCategory) << Q_FUNC_INFO << "Unknown domain type" << domain->type() << domain->toJson();
        return nullptr;
    }
}
