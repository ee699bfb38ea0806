/*
 * Keeps a public edit error by value, starting from code -1 with an empty description or from a
 * given error, and refills it from script JSON.
 */
#include "features/QmlFeatureEditError.h"

#include "core/QmlJsonUtility.h"

QmlFeatureEditError::QmlFeatureEditError(QObject* parent)
    : QmlObject(parent)
    , m_error(-1, QString())
{ }

QmlFeatureEditError::QmlFeatureEditError(const VexaRuntimeQt::FeatureEditError& error, QObject* parent)
    : QmlObject(parent)
    , m_error(error)
{ }

QmlFeatureEditError::~QmlFeatureEditError() = default;

void QmlFeatureEditError::setJson(const QVariantMap& json)
{
    m_error.setJson(QmlJsonUtility::toJsonString(json));
}

#include "moc_QmlFeatureEditError.cpp"
