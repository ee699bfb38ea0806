/*
 * Holds a copied service error for scripts and refills it from JSON text; the class declares no
 * change signal, so a write announces nothing.
 */
#include "values/QmlServiceError.h"

#include "core/QmlJsonUtility.h"

QmlServiceError::QmlServiceError(QObject* parent)
    : QmlObject(parent)
{ }

QmlServiceError::QmlServiceError(const VexaRuntimeQt::ServiceError& error, QObject* parent)
    : QmlObject(parent)
    , m_error(error)
{ }

QmlServiceError::~QmlServiceError() = default;

void QmlServiceError::setJson(const QVariantMap& json)
{
    m_error.fromJson(QmlJsonUtility::toJsonString(json));
}
