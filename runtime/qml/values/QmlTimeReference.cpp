/*
 * Wraps a time reference value for QML; a JSON write updates that value in place, then one signal
 * announces it.
 */
#include "values/QmlTimeReference.h"

#include "core/QmlJsonUtility.h"

QmlTimeReference::QmlTimeReference(QObject* parent)
    : QmlObject(parent)
{ }

QmlTimeReference::QmlTimeReference(const VexaRuntimeQt::TimeReference& reference, QObject* parent)
    : QmlObject(parent)
    , m_reference(reference)
{ }

QmlTimeReference::~QmlTimeReference() = default;

QString QmlTimeReference::toText() const
{
    return m_reference.toString();
}

void QmlTimeReference::setJson(const QVariantMap& json)
{
    m_reference.fromJson(QmlJsonUtility::toJsonString(json));
    // Sent without comparing, so writing equal JSON signals too.
    emit timeReferenceChanged();
}
