/*
 * Presents a runtime relationship to QML, mainly for reading: enums are cast by number and the
 * related table is wrapped by a factory. The one way to fill it from a script is JSON, which needs
 * a live geodatabase assigned beforehand.
 */
#include "geodatabase/QmlRelationship.h"

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureTable.h"
#include "features/QmlFeatureTableFactory.h"
#include "geodatabase/QmlGeodatabase.h"

#include "data/GeodatabaseFeatureTable.h"

QmlRelationship::QmlRelationship(QObject* parent)
    : QmlObject(parent)
{ }

QmlRelationship::QmlRelationship(const VexaRuntimeQt::Relationship& relationship, QObject* parent)
    : QmlObject(parent)
    , m_relationship(relationship)
{ }

QmlRelationship::~QmlRelationship() = default;

QString QmlRelationship::toText() const
{
    // The name is inserted last, so a percent sequence inside it isn't taken for a placeholder.
    return QStringLiteral("Relationship [id=%1, name=%2]").arg(relationshipId()).arg(name());
}

void QmlRelationship::setJson(const QVariantMap& json)
{
    // Two cases fail here: no geodatabase object, which includes one destroyed since, as the
    // QPointer then reads null, and an object that has no runtime geodatabase yet. Either way the
    // relationship keeps its former content.
    if (!m_jsonGeodatabase || !m_jsonGeodatabase->rtGeodatabase()) {
        raiseError(QmlEnums::CategoryProperty,
            QStringLiteral("The %1 property must be set before accessing the json WRITE property for this object.")
                .arg(QStringLiteral("jsonGeodatabase")));
        return;
    }
    m_relationship.setJson(QmlJsonUtility::toJsonString(json), m_jsonGeodatabase->rtGeodatabase());
}

QmlEnums::RelationshipCardinality QmlRelationship::cardinality() const
{
    return QmlEnums::RelationshipCardinality(m_relationship.cardinality());
}

QmlEnums::RelationshipRole QmlRelationship::role() const
{
    return QmlEnums::RelationshipRole(m_relationship.role());
}

QmlFeatureTable* QmlRelationship::relatedTable() const
{
    return QmlFeatureTableFactory::create(m_relationship.relatedTable(), nullptr);
}

void QmlRelationship::setJsonGeodatabase(QmlGeodatabase* geodatabase)
{
    m_jsonGeodatabase = geodatabase;
    // Sent on every assignment, even of the same geodatabase. Assigning one doesn't reread JSON
    // given earlier.
    emit jsonGeodatabaseChanged();
}

#include "moc_QmlRelationship.cpp"
