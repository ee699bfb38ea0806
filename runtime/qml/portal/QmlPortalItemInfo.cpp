/*
 * Backs the QML properties of a portal item with one runtime value, m_value. The accessors come
 * from expanding the header's property table, except extent and spatialReference, the Custom rows,
 * which are written by hand since setting an extent also replaces the spatial reference.
 */
#include "portal/QmlPortalItemInfo.h"

#include "portal/QmlPortal.h"

#include "geometry/QmlScriptOwned.h"

QmlPortalItemInfo::QmlPortalItemInfo(QObject* parent)
    : QmlPortalRestValue(parent)
{ }

QmlPortalItemInfo::QmlPortalItemInfo(const VexaRuntimeQt::PortalItemInfo& value, QObject* parent)
    : QmlPortalRestValue(parent)
    , m_value(value)
{ }

QmlPortalItemInfo::~QmlPortalItemInfo() = default;

#define TF_PROPERTY(...) TF_QML_PORTAL_PROPERTY_DEFINE(QmlPortalItemInfo, __VA_ARGS__)
TF_QML_PORTAL_ITEM_INFO_PROPERTIES(TF_PROPERTY)
#undef TF_PROPERTY

QmlEnvelope* QmlPortalItemInfo::extent() const
{
    return qmlScriptOwned(new QmlEnvelope(m_value.extent(), nullptr));
}

// Always written and signalled with the spatial reference it carries; a
// null extent clears both, without the null-value warning.
void QmlPortalItemInfo::setExtent(QmlEnvelope* const& value)
{
    const VexaRuntimeQt::Envelope envelope = value ? value->envelope() : VexaRuntimeQt::Envelope();
    m_value.setExtent(envelope);
    m_value.setSpatialReference(value ? envelope.spatialReference() : VexaRuntimeQt::SpatialReference());
    // Both parts are stored before either signal goes out, so a handler of extentChanged already
    // reads the matching spatial reference. To keep a different reference, set it after the
    // extent.
    emit extentChanged();
    emit spatialReferenceChanged();
}

QmlSpatialReference* QmlPortalItemInfo::spatialReference() const
{
    return qmlScriptOwned(new QmlSpatialReference(m_value.spatialReference(), nullptr));
}

void QmlPortalItemInfo::setSpatialReference(QmlSpatialReference* const& value)
{
    // Null only adds a warning: the write below still happens and stores a default-constructed
    // reference.
    if (!value)
        warnNullValue("spatialReference");
    m_value.setSpatialReference(value ? value->spatialReference() : VexaRuntimeQt::SpatialReference());
    emit spatialReferenceChanged();
}

void QmlPortalItemInfo::emitValueChanged()
{
    // The base signals json, isEmpty and toString; the table then covers the item's own
    // properties.
    QmlPortalRestValue::emitValueChanged();
    TF_QML_PORTAL_ITEM_INFO_PROPERTIES(TF_QML_PORTAL_PROPERTY_EMIT)
}

void QmlPortalItemInfo::setPortal(QmlPortal* portal)
{
    m_value.setPortal(portal ? portal->rtPortal() : nullptr);
    emit thumbnailUrlChanged();
}
