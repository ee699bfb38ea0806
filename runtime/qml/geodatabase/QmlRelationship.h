#pragma once

#include "core/QmlObject.h"

#include "data/Relationship.h"

#include <QPointer>

class QmlFeatureTable;
class QmlGeodatabase;

// One relationship class of a geodatabase table. Its JSON names the related
// table by layer id, so reading it needs the geodatabase that holds that
// table: assigning json before jsonGeodatabase raises a property error.
class QmlRelationship : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int relationshipId READ relationshipId CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QmlEnums::RelationshipCardinality cardinality READ cardinality CONSTANT)
    Q_PROPERTY(bool isComposite READ isComposite CONSTANT)
    Q_PROPERTY(QString keyField READ keyField CONSTANT)
    Q_PROPERTY(QmlEnums::RelationshipRole role READ role CONSTANT)
    Q_PROPERTY(QmlFeatureTable* relatedTable READ relatedTable CONSTANT)
    Q_PROPERTY(
        QmlGeodatabase* jsonGeodatabase READ jsonGeodatabase WRITE setJsonGeodatabase NOTIFY jsonGeodatabaseChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlRelationship(QObject* parent = nullptr);
    QmlRelationship(const VexaRuntimeQt::Relationship& relationship, QObject* parent);
    ~QmlRelationship() override;

    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    int relationshipId() const { return m_relationship.relationshipId(); }
    QString name() const { return m_relationship.name(); }
    QmlEnums::RelationshipCardinality cardinality() const;
    bool isComposite() const { return m_relationship.isComposite(); }
    QString keyField() const { return m_relationship.keyField(); }
    QmlEnums::RelationshipRole role() const;
    // The related table's wrapper; null without a geodatabase or match.
    QmlFeatureTable* relatedTable() const;
    QmlGeodatabase* jsonGeodatabase() const { return m_jsonGeodatabase; }
    void setJsonGeodatabase(QmlGeodatabase* geodatabase);

signals:
    void jsonGeodatabaseChanged();

private:
    VexaRuntimeQt::Relationship m_relationship;
    QPointer<QmlGeodatabase> m_jsonGeodatabase;
};
