/*
 * Declares the script view of a locator's description: a held value, caches filled on demand, and
 * the records that lead static list callbacks back to their object. A QQmlListProperty carries a
 * single untyped data pointer, so each of the three lists has its own ListData naming the object
 * and the list. The callbacks hand that record's content to fields(), which picks the cache.
 */
#pragma once

#include "core/QmlObject.h"

#include "tasks/LocatorServiceInfo.h"

#include <QList>
#include <QQmlListProperty>

class QmlLocatorFieldInfo;
class QmlSpatialReference;

// A locator's description, over a copy of its own. The field lists and the
// properties map are cached on the first read that finds them filled; a
// json write empties the caches, so they show what was written.
class QmlLocatorServiceInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<QmlLocatorFieldInfo> addressFields READ addressFields CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlLocatorFieldInfo> candidateFields READ candidateFields CONSTANT)
    Q_PROPERTY(
        QQmlListProperty<QmlLocatorFieldInfo> intersectionCandidateFields READ intersectionCandidateFields CONSTANT)
    Q_PROPERTY(QVariantMap locatorProperties READ locatorProperties CONSTANT)
    Q_PROPERTY(QString serviceDescription READ serviceDescription CONSTANT)
    Q_PROPERTY(QmlLocatorFieldInfo* singleLineAddressField READ singleLineAddressField CONSTANT)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference CONSTANT)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlLocatorServiceInfo(QObject* parent = nullptr);
    QmlLocatorServiceInfo(const VexaRuntimeQt::LocatorServiceInfo& info, QObject* parent);
    ~QmlLocatorServiceInfo() override;

    QString toText() const override;
    void setJson(const QVariantMap& json) override;

    QQmlListProperty<QmlLocatorFieldInfo> addressFields();
    QQmlListProperty<QmlLocatorFieldInfo> candidateFields();
    QQmlListProperty<QmlLocatorFieldInfo> intersectionCandidateFields();
    QVariantMap locatorProperties();
    QString serviceDescription() const;
    QmlLocatorFieldInfo* singleLineAddressField() const;
    QmlSpatialReference* spatialReference() const;

private:
    // Which of the three lists a list property serves.
    enum class FieldList { Address, Candidate, IntersectionCandidate };
    // Travels as the void pointer of a list property and is cast back in fieldCount and fieldAt,
    // so all three places must agree on this type.
    struct ListData
    {
        QmlLocatorServiceInfo* info;
        FieldList which;
    };

    QQmlListProperty<QmlLocatorFieldInfo> fieldList(ListData* data);
    // Not const, since a read may fill a cache.
    const QList<VexaRuntimeQt::LocatorFieldInfo>& fields(FieldList which);
    static int fieldCount(QQmlListProperty<QmlLocatorFieldInfo>* list);
    static QmlLocatorFieldInfo* fieldAt(QQmlListProperty<QmlLocatorFieldInfo>* list, int index);

    // Source of the caches below; whatever changes it must empty them too.
    VexaRuntimeQt::LocatorServiceInfo m_info;
    QList<VexaRuntimeQt::LocatorFieldInfo> m_addressFields;
    QList<VexaRuntimeQt::LocatorFieldInfo> m_candidateFields;
    QList<VexaRuntimeQt::LocatorFieldInfo> m_intersectionCandidateFields;
    QVariantMap m_locatorProperties;
    // Members and not locals, because QML calls back with their addresses after the getter has
    // returned. The stored pointer stays right, as a QObject can't be copied.
    ListData m_addressData { this, FieldList::Address };
    ListData m_candidateData { this, FieldList::Candidate };
    ListData m_intersectionData { this, FieldList::IntersectionCandidate };
};
