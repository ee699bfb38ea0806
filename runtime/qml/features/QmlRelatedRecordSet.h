#pragma once

#include "core/QmlObject.h"

#include "features/Field.h"
#include "features/RelatedRecordGroup.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

#include <memory>

class QmlField;
class QmlRelatedRecordGroup;
class QmlSpatialReference;

namespace VexaRuntimeQt {
class RelatedRecordSet;
} // namespace VexaRuntimeQt

// The answer of a related-records query: one group per source feature and
// the schema of the related records. Made in QML it owns an empty public
// set; made for a task's result it shares that set, which lives while the
// task or any such wrapper holds it. Fields and groups are cached on the
// first read.
class QmlRelatedRecordSet : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlField> fields READ fields CONSTANT)
    Q_PROPERTY(QString geometryType READ geometryType CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlRelatedRecordGroup> relatedRecordGroups READ relatedRecordGroups CONSTANT)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlRelatedRecordSet(QObject* parent = nullptr);
    QmlRelatedRecordSet(std::shared_ptr<VexaRuntimeQt::RelatedRecordSet> shared, QObject* parent);
    ~QmlRelatedRecordSet() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    // No signal; the caches keep what they hold.
    void setJson(const QVariantMap& json) override;

    QQmlListProperty<QmlField> fields();
    QString geometryType() const;
    QQmlListProperty<QmlRelatedRecordGroup> relatedRecordGroups();
    QmlSpatialReference* spatialReference() const;

private:
    static int fieldCount(QQmlListProperty<QmlField>* list);
    static QmlField* fieldAt(QQmlListProperty<QmlField>* list, int index);
    static int groupCount(QQmlListProperty<QmlRelatedRecordGroup>* list);
    static QmlRelatedRecordGroup* groupAt(QQmlListProperty<QmlRelatedRecordGroup>* list, int index);
    void fillFields();
    void fillGroups();

    std::shared_ptr<VexaRuntimeQt::RelatedRecordSet> m_shared;
    QPointer<VexaRuntimeQt::RelatedRecordSet> m_set;
    QList<VexaRuntimeQt::Field> m_fields;
    QList<VexaRuntimeQt::RelatedRecordGroup> m_groups;
};
