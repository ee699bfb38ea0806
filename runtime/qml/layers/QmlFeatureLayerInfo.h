/*
 * Declares the QML view of a public FeatureLayerInfo, which is held through one watching pointer
 * that the getters test before use. Nearly everything is read-only to scripts; only url and json
 * can be written, and the url has to be there before json is accepted. A json write changes the
 * public info, empties the three cached lists and emits layerInfoChanged, after which QML reads
 * its bound properties again. The private static functions serve the list properties and reach the
 * instance through the list's data pointer.
 */
#pragma once

#include "core/QmlObject.h"

#include "features/FeatureLayerInfo.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>

// Names are enough for the pointers in this header. The .cpp includes the full headers of these
// wrappers and takes in the moc output at its end, where the types are complete; a new property
// type needs its include there as well.
class QmlDrawingInfo;
class QmlEditFieldsInfo;
class QmlEnvelope;
class QmlFeatureType;
class QmlField;
class QmlLayerRelationship;
class QmlOwnershipBasedAccessControlForFeatures;
class QmlRenderer;
class QmlTimeInfo;

// One layer or table of a feature service as its layer resource describes
// it. Made for a public layer info that a service info or a layer holds, it
// watches it and answers empty values once that owner has deleted it; made
// with none, it owns an empty one. Fields, sub-types and relationships are
// cached on the first read and emptied by every json write, which replaces
// the public lists.
class QmlFeatureLayerInfo : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int featureLayerId READ featureLayerId NOTIFY layerInfoChanged)
    Q_PROPERTY(QString name READ name NOTIFY layerInfoChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY layerInfoChanged)
    Q_PROPERTY(QString type READ type NOTIFY layerInfoChanged)
    Q_PROPERTY(QString definitionExpression READ definitionExpression NOTIFY layerInfoChanged)
    Q_PROPERTY(double minScale READ minScale NOTIFY layerInfoChanged)
    Q_PROPERTY(double maxScale READ maxScale NOTIFY layerInfoChanged)
    Q_PROPERTY(bool defaultVisible READ defaultVisible NOTIFY layerInfoChanged)
    Q_PROPERTY(int parentLayerId READ parentLayerId NOTIFY layerInfoChanged)
    Q_PROPERTY(QList<int> subLayerIds READ subLayerIds NOTIFY layerInfoChanged)
    Q_PROPERTY(QmlEnums::GeometryType geometryType READ geometryType NOTIFY layerInfoChanged)
    Q_PROPERTY(QString geometryTypeString READ geometryTypeString NOTIFY layerInfoChanged)
    Q_PROPERTY(QmlEnvelope* extent READ extent NOTIFY layerInfoChanged)
    Q_PROPERTY(QQmlListProperty<QmlField> fields READ fields NOTIFY layerInfoChanged)
    Q_PROPERTY(QString objectIdField READ objectIdField NOTIFY layerInfoChanged)
    Q_PROPERTY(QString globalIdField READ globalIdField NOTIFY layerInfoChanged)
    Q_PROPERTY(QString typeIdField READ typeIdField NOTIFY layerInfoChanged)
    Q_PROPERTY(QString displayField READ displayField NOTIFY layerInfoChanged)
    Q_PROPERTY(QmlEditFieldsInfo* editFieldInfo READ editFieldInfo NOTIFY layerInfoChanged)
    Q_PROPERTY(QQmlListProperty<QmlFeatureType> subTypes READ subTypes NOTIFY layerInfoChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson NOTIFY layerInfoChanged)
    Q_PROPERTY(bool allowGeometryUpdates READ allowGeometryUpdates NOTIFY layerInfoChanged)
    Q_PROPERTY(bool dataVersioned READ dataVersioned NOTIFY layerInfoChanged)
    Q_PROPERTY(bool supportsRollbackOnFailureParameter READ supportsRollbackOnFailureParameter NOTIFY layerInfoChanged)
    Q_PROPERTY(bool supportsStatistics READ supportsStatistics NOTIFY layerInfoChanged)
    Q_PROPERTY(bool supportsAdvancedQueries READ supportsAdvancedQueries NOTIFY layerInfoChanged)
    Q_PROPERTY(bool hasAttachments READ hasAttachments NOTIFY layerInfoChanged)
    Q_PROPERTY(QString capabilities READ capabilities NOTIFY layerInfoChanged)
    Q_PROPERTY(bool hasZ READ hasZ NOTIFY layerInfoChanged)
    Q_PROPERTY(bool hasM READ hasM NOTIFY layerInfoChanged)
    Q_PROPERTY(double defaultZ READ defaultZ NOTIFY layerInfoChanged)
    Q_PROPERTY(bool defaultZEnabled READ defaultZEnabled NOTIFY layerInfoChanged)
    Q_PROPERTY(QmlRenderer* renderer READ renderer NOTIFY layerInfoChanged)
    Q_PROPERTY(QmlDrawingInfo* drawingInfo READ drawingInfo NOTIFY layerInfoChanged)
    Q_PROPERTY(QQmlListProperty<QmlLayerRelationship> relationships READ relationships NOTIFY layerInfoChanged)
    Q_PROPERTY(QmlTimeInfo* timeInfo READ timeInfo NOTIFY layerInfoChanged)
    Q_PROPERTY(QmlOwnershipBasedAccessControlForFeatures* ownershipBasedAccessControlForFeatures READ
            ownershipBasedAccessControlForFeatures NOTIFY layerInfoChanged)

public:
    // Owns a new, empty public layer info.
    explicit QmlFeatureLayerInfo(QObject* parent = nullptr);
    // For a public layer info (not owned).
    QmlFeatureLayerInfo(QObject* rtObject, QObject* parent);
    // Deletes the public info only when it was made here, as a child of this object; one passed in
    // stays with its owner.
    ~QmlFeatureLayerInfo() override;

    // Null once the public info is deleted or when the constructor was given no object of this
    // class. The result is a plain pointer that does not clear itself, so test it and do not keep
    // it.
    VexaRuntimeQt::FeatureLayerInfo* rtFeatureLayerInfo() const { return m_info; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString toText() const override;
    // Refused with a property error while the url is empty; nothing is then changed or emitted.
    void setJson(const QVariantMap& json) override;

    // -1 without a public info; parentLayerId() answers the same.
    int featureLayerId() const;
    QString name() const;
    QString url() const;
    // Only a different url is stored, followed by urlChanged alone.
    void setUrl(const QString& url);
    QString type() const;
    QString definitionExpression() const;
    double minScale() const;
    double maxScale() const;
    bool defaultVisible() const;
    int parentLayerId() const;
    QList<int> subLayerIds() const;
    // 0 cast to the enum when there is no public info.
    QmlEnums::GeometryType geometryType() const;
    QString geometryTypeString() const;
    // A new wrapper on each call, so two reads give two objects and comparing them says nothing
    // about the extents.
    QmlEnvelope* extent() const;
    // Not const, because the list's callbacks fill the cache on this object. The list holds a
    // pointer to this object and must not outlive it.
    QQmlListProperty<QmlField> fields();
    QString objectIdField() const;
    QString globalIdField() const;
    QString typeIdField() const;
    QString displayField() const;
    // Wraps an empty value when there is no public info, so bindings can read on without a null
    // test.
    QmlEditFieldsInfo* editFieldInfo() const;
    QQmlListProperty<QmlFeatureType> subTypes();
    bool allowGeometryUpdates() const;
    bool dataVersioned() const;
    bool supportsRollbackOnFailureParameter() const;
    bool supportsStatistics() const;
    bool supportsAdvancedQueries() const;
    bool hasAttachments() const;
    QString capabilities() const;
    bool hasZ() const;
    bool hasM() const;
    double defaultZ() const;
    bool defaultZEnabled() const;
    // Null without a renderer of a QML kind.
    QmlRenderer* renderer() const;
    // Null without public info. The wrapper is for an object the public info owns, not for a copy
    // of it.
    QmlDrawingInfo* drawingInfo() const;
    QQmlListProperty<QmlLayerRelationship> relationships();
    QmlTimeInfo* timeInfo() const;
    QmlOwnershipBasedAccessControlForFeatures* ownershipBasedAccessControlForFeatures() const;

signals:
    void urlChanged();
    // Emitted once for each accepted json write, after the caches are emptied, so that handlers
    // read the new lists.
    void layerInfoChanged();

private:
    // Each count and at pair fills its own cache first, so the order of calls does not matter and
    // reading one list leaves the other two untouched.
    static int fieldCount(QQmlListProperty<QmlField>* list);
    static QmlField* fieldAt(QQmlListProperty<QmlField>* list, int index);
    static int subTypeCount(QQmlListProperty<QmlFeatureType>* list);
    static QmlFeatureType* subTypeAt(QQmlListProperty<QmlFeatureType>* list, int index);
    static int relationshipCount(QQmlListProperty<QmlLayerRelationship>* list);
    static QmlLayerRelationship* relationshipAt(QQmlListProperty<QmlLayerRelationship>* list, int index);
    // Copies the public list only while the cache is empty and a public info exists.
    void fillFields();
    void fillSubTypes();
    void fillRelationships();

    // Clears itself when the public info is deleted, which is what the null tests in the getters
    // rely on. It does not own: an info made here is kept by the parent link instead.
    QPointer<VexaRuntimeQt::FeatureLayerInfo> m_info;
    // Copies of values, so they need no watching. They stay filled until a json write, and code
    // that replaces the public lists in another way must empty them too.
    QList<VexaRuntimeQt::Field> m_fields;
    QList<VexaRuntimeQt::FeatureType> m_subTypes;
    QList<VexaRuntimeQt::LayerRelationship> m_relationships;
};
