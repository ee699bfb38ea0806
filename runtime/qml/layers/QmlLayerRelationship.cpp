#include "layers/QmlLayerRelationship.h"

#include "core/QmlJsonUtility.h"

QmlLayerRelationship::QmlLayerRelationship(QObject* parent)
    : QmlObject(parent)
{ }

QmlLayerRelationship::QmlLayerRelationship(const VexaRuntimeQt::LayerRelationship& relationship, QObject* parent)
    : QmlObject(parent)
    , m_relationship(relationship)
{ }

QmlLayerRelationship::~QmlLayerRelationship() = default;

QString QmlLayerRelationship::runtimeJsonText() const
{
    return m_relationship.toJson();
}

void QmlLayerRelationship::setJson(const QVariantMap& json)
{
    m_relationship.setJson(QmlJsonUtility::toJsonString(json));
    emit layerIdChanged();
    emit nameChanged();
    emit relatedTableIdChanged();
}

int QmlLayerRelationship::layerId() const
{
    return m_relationship.layerId();
}

QString QmlLayerRelationship::name() const
{
    return m_relationship.name();
}

int QmlLayerRelationship::relatedTableId() const
{
    return m_relationship.relatedTableId();
}

#include "moc_QmlLayerRelationship.cpp"
