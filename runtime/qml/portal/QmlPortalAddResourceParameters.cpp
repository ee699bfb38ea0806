/*
 * Generates the property accessors from the header's list and announces file, key and text when
 * the whole value changes.
 */
#include "portal/QmlPortalAddResourceParameters.h"

QmlPortalAddResourceParameters::QmlPortalAddResourceParameters(QObject* parent)
    : QmlPortalRestValue(parent)
{ }

QmlPortalAddResourceParameters::~QmlPortalAddResourceParameters() = default;

// Puts the class name before each row: X(QString, key, setKey, Same) becomes
// TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalAddResourceParameters, QString, key, setKey, Same).
#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalAddResourceParameters, __VA_ARGS__)
TF_QML_PORTAL_ADD_RESOURCE_PARAMETERS_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

void QmlPortalAddResourceParameters::emitValueChanged()
{
    QmlPortalRestValue::emitValueChanged();
    emit fileChanged();
    emit keyChanged();
    emit textChanged();
}
