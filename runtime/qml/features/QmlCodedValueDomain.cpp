/*
 * Gives scripts the codes and names of a domain as a list of maps, built on demand from the public
 * domain.
 */
#include "features/QmlCodedValueDomain.h"

#include "features/CodedValueDomain.h"

using VexaRuntimeQt::CodedValueDomain;

QmlCodedValueDomain::QmlCodedValueDomain(QObject* parent)
    : QmlDomain(new CodedValueDomain, parent)
{
    // The domain was created just above for this wrapper, so it becomes its child and is deleted
    // with it.
    rtDomain()->setParent(this);
}

QmlCodedValueDomain::QmlCodedValueDomain(QObject* rtObject, QObject* parent)
    : QmlDomain(rtObject, parent)
{ }

QmlCodedValueDomain::~QmlCodedValueDomain() = default;

QVariantList QmlCodedValueDomain::codedValues() const
{
    const auto* domain = qobject_cast<const CodedValueDomain*>(rtDomain());
    if (m_codedValues.isEmpty() && domain) {
        for (const auto& codedValue : domain->codedValues())
            m_codedValues.append(QVariantMap {
                { QStringLiteral("code"), codedValue.first }, { QStringLiteral("name"), codedValue.second } });
    }
    return m_codedValues;
}

void QmlCodedValueDomain::jsonAssigned()
{
    // Emptied before the signals, so a handler that reads the list at once gets the new codes.
    m_codedValues.clear();
    emit codedValuesChanged();
    emit domainNameChanged();
}

#include "moc_QmlCodedValueDomain.cpp"
