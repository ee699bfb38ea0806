/*
 * Passes type, name and JSON between scripts and one public domain, which it holds through a
 * guarded pointer that turns null when the domain is deleted. Each access therefore tests the
 * pointer first.
 */
#include "features/QmlDomain.h"

#include "core/QmlJsonUtility.h"

#include "features/Domain.h"

using VexaRuntimeQt::Domain;

// An object of another class casts to null, and the wrapper then acts as one without a domain.
QmlDomain::QmlDomain(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_domain(qobject_cast<Domain*>(rtObject))
{ }

QmlDomain::~QmlDomain() = default;

QObject* QmlDomain::rtObject()
{
    return m_domain;
}

const QObject* QmlDomain::rtObject() const
{
    return m_domain;
}

QString QmlDomain::runtimeJsonText() const
{
    return m_domain ? m_domain->toJson() : QString();
}

void QmlDomain::setJson(const QVariantMap& json)
{
    if (!m_domain)
        return;
    m_domain->setJson(QmlJsonUtility::toJsonString(json));
    jsonAssigned();
}

QmlEnums::DomainType QmlDomain::domainType() const
{
    return static_cast<QmlEnums::DomainType>(m_domain ? m_domain->type() : 0);
}

QString QmlDomain::domainName() const
{
    return m_domain ? m_domain->name() : QString();
}

void QmlDomain::setDomainName(const QString& name)
{
    // Assigning the same name emits nothing, which keeps two properties bound to each other from
    // looping.
    if (!m_domain || name == m_domain->name())
        return;
    m_domain->setName(name);
    emit domainNameChanged();
}

void QmlDomain::jsonAssigned()
{
    emit domainNameChanged();
}

#include "moc_QmlDomain.cpp"
