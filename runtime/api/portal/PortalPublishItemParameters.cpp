#include "portal/PortalPublishItemParameters.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace VexaRuntimeQt {

PortalPublishItemParameters::PortalPublishItemParameters() = default;

PortalPublishItemParameters::PortalPublishItemParameters(const PortalRestValue& other)
    : PortalRestValue(other)
{ }

#define TF_PROPERTY(...) TF_PORTAL_PROPERTY_DEFINE(PortalPublishItemParameters, __VA_ARGS__)
TF_PORTAL_PUBLISH_ITEM_PARAMETERS_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

QVariantMap PortalPublishItemParameters::publishParameters() const
{
    const QJsonDocument document = QJsonDocument::fromJson(item(portal_key::publishParameters).toString().toUtf8());
    return document.isObject() ? document.object().toVariantMap() : QVariantMap();
}

void PortalPublishItemParameters::setPublishParameters(const QVariantMap& parameters)
{
    const QByteArray text = QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson(QJsonDocument::Indented);
    item(portal_key::publishParameters).setString(QString::fromUtf8(text));
}

} // namespace VexaRuntimeQt
