/*
 * Gives QML scripts one geodatabase table as bindable properties, invokable calls and change
 * signals. Schema getters answer directly, while the attachment and related-record calls return
 * nothing: their outcome arrives in the private slots, is held in the members at the end of the
 * class, and is read through properties that share one NOTIFY signal per kind of operation. A
 * table declared in QML starts unbound, so the geodatabase and the requested layer id or name are
 * held here too. Overrides of the base class handle the change of public table and the conversion
 * between features and script maps.
 */
#pragma once

#include "features/QmlFeatureTable.h"

#include "core/ServiceError.h"
#include "data/AttachmentEditResult.h"
#include "data/AttachmentInfo.h"
#include "data/Relationship.h"
#include "features/FeatureTemplate.h"
#include "features/FeatureType.h"

#include <QMap>
#include <QPointer>
#include <QQmlListProperty>

#include <memory>

// These types appear below just as pointers or template arguments, so a declaration is enough. The
// public value types held in lists or as plain members need their full headers, included above.
class QmlAttachmentEditResult;
class QmlEditCapabilities;
class QmlEditFieldsInfo;
class QmlEditInfo;
class QmlEnvelope;
class QmlFeatureTemplate;
class QmlFeatureType;
class QmlGeodatabase;
class QmlGeodatabaseAttachment;
class QmlGeodatabaseFeature;
class QmlOwnershipBasedAccessControlForFeatures;
class QmlRelationship;
class QmlSpatialReference;

namespace VexaRuntimeQt {
// GeodatabaseAttachment may stay incomplete here because std::shared_ptr needs the full type where
// it takes over a raw pointer, not where the member is declared.
class GeodatabaseAttachment;
class GeodatabaseFeature;
class GeodatabaseFeatureTable;
} // namespace VexaRuntimeQt

// One table of a local geodatabase: its schema, pending edits, attachment
// editing, related-record queries and edit information. Every operation on
// data is the public table's; this type turns its completions and errors
// into one status, result and error per kind of operation, so different
// kinds run together but only one of each. The runtime hands out one
// wrapper per public table.
class QmlGeodatabaseFeatureTable : public QmlFeatureTable
{
    Q_OBJECT
    Q_PROPERTY(QmlGeodatabase* geodatabase READ geodatabase WRITE setGeodatabase NOTIFY geodatabaseChanged)
    Q_PROPERTY(int featureServiceLayerId READ featureServiceLayerId WRITE setFeatureServiceLayerId NOTIFY
            featureServiceLayerIdChanged)
    Q_PROPERTY(QString featureServiceLayerName READ featureServiceLayerName WRITE setFeatureServiceLayerName NOTIFY
            featureServiceLayerNameChanged)
    Q_PROPERTY(QmlEnvelope* extent READ extent CONSTANT)
    Q_PROPERTY(QmlEnums::GeometryType geometryType READ geometryType CONSTANT)
    Q_PROPERTY(QString geometryTypeString READ geometryTypeString CONSTANT)
    Q_PROPERTY(QString numberOfFeatures READ numberOfFeatures)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference CONSTANT)
    Q_PROPERTY(bool isTable READ isTable CONSTANT)
    Q_PROPERTY(QString defaultDefinitionExpression READ defaultDefinitionExpression CONSTANT)
    Q_PROPERTY(QString objectIdField READ objectIdField CONSTANT)
    Q_PROPERTY(QString displayField READ displayField CONSTANT)
    Q_PROPERTY(QString globalIdField READ globalIdField CONSTANT)
    Q_PROPERTY(QString typeIdField READ typeIdField CONSTANT)
    Q_PROPERTY(bool isAllowGeometryUpdates READ isAllowGeometryUpdates CONSTANT)
    Q_PROPERTY(QString capabilities READ capabilities CONSTANT)
    Q_PROPERTY(QmlEditFieldsInfo* editFieldsInfo READ editFieldsInfo CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlField> editableAttributeFields READ editableAttributeFields CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlFeatureType> featureTypes READ featureTypes CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlRelationship> relationships READ relationships CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlFeatureTemplate> featureTemplates READ featureTemplates CONSTANT)
    Q_PROPERTY(QVariantList addedFeatures READ addedFeatures)
    Q_PROPERTY(QStringList deletedFeatures READ deletedFeatures)
    Q_PROPERTY(QVariantList updatedFeatures READ updatedFeatures)
    Q_PROPERTY(bool hasAttachments READ hasAttachments)
    Q_PROPERTY(QVariantList attachmentInfos READ attachmentInfos NOTIFY queryAttachmentInfosStatusChanged)
    Q_PROPERTY(
        QString queryAttachmentInfosError READ queryAttachmentInfosError NOTIFY queryAttachmentInfosStatusChanged)
    Q_PROPERTY(QmlEnums::QueryAttachmentInfosStatus queryAttachmentInfosStatus READ queryAttachmentInfosStatus NOTIFY
            queryAttachmentInfosStatusChanged)
    Q_PROPERTY(QmlAttachmentEditResult* addAttachmentResult READ addAttachmentResult NOTIFY addAttachmentStatusChanged)
    Q_PROPERTY(
        QmlEnums::AttachmentEditStatus addAttachmentStatus READ addAttachmentStatus NOTIFY addAttachmentStatusChanged)
    Q_PROPERTY(QmlAttachmentEditResult* updateAttachmentResult READ updateAttachmentResult NOTIFY
            updateAttachmentStatusChanged)
    Q_PROPERTY(QmlEnums::AttachmentEditStatus updateAttachmentStatus READ updateAttachmentStatus NOTIFY
            updateAttachmentStatusChanged)
    Q_PROPERTY(QmlAttachmentEditResult* deleteAttachmentResult READ deleteAttachmentResult NOTIFY
            deleteAttachmentStatusChanged)
    Q_PROPERTY(QmlEnums::AttachmentEditStatus deleteAttachmentStatus READ deleteAttachmentStatus NOTIFY
            deleteAttachmentStatusChanged)
    Q_PROPERTY(QmlGeodatabaseAttachment* retrieveAttachmentResult READ retrieveAttachmentResult NOTIFY
            retrieveAttachmentStatusChanged)
    Q_PROPERTY(QString retrieveAttachmentError READ retrieveAttachmentError NOTIFY retrieveAttachmentStatusChanged)
    Q_PROPERTY(QmlEnums::RetrieveAttachmentStatus retrieveAttachmentStatus READ retrieveAttachmentStatus NOTIFY
            retrieveAttachmentStatusChanged)
    Q_PROPERTY(QmlOwnershipBasedAccessControlForFeatures* ownershipBasedAccessControlForFeatures READ
            ownershipBasedAccessControlForFeatures CONSTANT)
    Q_PROPERTY(QVariantMap relatedResults READ relatedResults NOTIFY queryRelatedStatusChanged)
    Q_PROPERTY(QString relatedError READ relatedError NOTIFY queryRelatedStatusChanged)
    Q_PROPERTY(QmlEnums::QueryRelatedStatus queryRelatedStatus READ queryRelatedStatus NOTIFY queryRelatedStatusChanged)
    Q_PROPERTY(bool geodatabaseFeatureTableValid READ isGeodatabaseFeatureTableValid NOTIFY
            geodatabaseFeatureTableValidChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    static constexpr bool sharedWrapperClass = true;

    // Declared in QML: a new empty public table of its own, bound later.
    explicit QmlGeodatabaseFeatureTable(QObject* parent = nullptr);
    // For a public table the runtime hands out (not owned).
    QmlGeodatabaseFeatureTable(QObject* rtObject, QObject* parent);
    ~QmlGeodatabaseFeatureTable() override;

    VexaRuntimeQt::GeodatabaseFeatureTable* rtGeodatabaseTable() const;

    // The json property has no NOTIFY signal, so a QML binding to it does not update after
    // setJson(); a script has to read it again.
    QVariantMap json() const override;
    void setJson(const QVariantMap& json) override;

    QmlGeodatabase* geodatabase();
    void setGeodatabase(QmlGeodatabase* geodatabase);
    int featureServiceLayerId() const;
    void setFeatureServiceLayerId(int layerId);
    QString featureServiceLayerName() const;
    void setFeatureServiceLayerName(const QString& name);
    // Declared CONSTANT, like the other schema properties down to featureTemplates, except
    // numberOfFeatures. QML does not watch a CONSTANT property, so a binding keeps the value it
    // first read.
    QmlEnvelope* extent() const;
    QmlEnums::GeometryType geometryType() const;
    QString geometryTypeString() const;
    // Returned as text, so a script has to convert it before comparing sizes: in JavaScript "10" <
    // "9" is true, while 10 < 9 is false. There is no NOTIFY signal, so the count is as of the
    // moment it is read.
    QString numberOfFeatures() const;
    // Not const, unlike extent(): the wrapper is remembered in m_spatialReference, while no member
    // holds an extent wrapper.
    QmlSpatialReference* spatialReference();
    bool isTable() const;
    QString defaultDefinitionExpression() const;
    QString objectIdField() const;
    QString displayField() const;
    QString globalIdField() const;
    QString typeIdField() const;
    bool isAllowGeometryUpdates() const;
    QString capabilities() const;
    QmlEditFieldsInfo* editFieldsInfo() const;
    QQmlListProperty<QmlField> editableAttributeFields();
    QQmlListProperty<QmlFeatureType> featureTypes();
    QQmlListProperty<QmlRelationship> relationships();
    QQmlListProperty<QmlFeatureTemplate> featureTemplates();
    // The pending-edit lists have no NOTIFY signal. After an edit or clearEdits() a script has to
    // read them again, as bindings are not told.
    QVariantList addedFeatures() const;
    QStringList deletedFeatures() const;
    QVariantList updatedFeatures() const;
    bool hasAttachments() const;
    // Returns the stored list and starts no query. The list belongs to the last query stored, so a
    // script should look at queryAttachmentInfosStatus before relying on it.
    QVariantList attachmentInfos() const { return m_attachmentInfos; }
    QString queryAttachmentInfosError() const { return m_attachmentInfosError.message(); }
    QmlEnums::QueryAttachmentInfosStatus queryAttachmentInfosStatus() const { return m_attachmentInfosStatus; }
    // The three attachment edits have neither an error property nor an error slot in this class,
    // unlike the query and retrieve operations. Whatever their outcome, a script reads it from the
    // result and the status.
    QmlAttachmentEditResult* addAttachmentResult() const;
    QmlEnums::AttachmentEditStatus addAttachmentStatus() const { return m_addStatus; }
    QmlAttachmentEditResult* updateAttachmentResult() const;
    QmlEnums::AttachmentEditStatus updateAttachmentStatus() const { return m_updateStatus; }
    QmlAttachmentEditResult* deleteAttachmentResult() const;
    QmlEnums::AttachmentEditStatus deleteAttachmentStatus() const { return m_deleteStatus; }
    QmlGeodatabaseAttachment* retrieveAttachmentResult() const;
    QString retrieveAttachmentError() const { return m_retrieveError.message(); }
    QmlEnums::RetrieveAttachmentStatus retrieveAttachmentStatus() const { return m_retrieveStatus; }
    QmlOwnershipBasedAccessControlForFeatures* ownershipBasedAccessControlForFeatures() const;
    // Keys are strings because QVariantMap allows no others, while the completion slot receives
    // qint64 keys. Id 42 is therefore looked up as "42", and iteration follows text order: "10"
    // comes before "9".
    QVariantMap relatedResults() const { return m_relatedResults; }
    QString relatedError() const { return m_relatedError; }
    QmlEnums::QueryRelatedStatus queryRelatedStatus() const { return m_relatedStatus; }
    bool isGeodatabaseFeatureTableValid() const { return m_valid; }

    Q_INVOKABLE bool checkFeatureExists(qulonglong featureId);
    Q_INVOKABLE QmlFeatureType* featureType(const QString& type) const;
    Q_INVOKABLE QmlGeodatabaseFeature* createFeatureWithTemplate(
        QmlFeatureTemplate* featureTemplate, const QVariant& geometry);
    Q_INVOKABLE QmlGeodatabaseFeature* createFeatureWithType(QmlFeatureType* featureType, const QVariant& geometry);
    Q_INVOKABLE QmlEditInfo* editInfo(const QVariant& geodatabaseFeature, QmlEnums::ActionType action);
    Q_INVOKABLE void clearEdits();
    // Feature and attachment ids are passed as text from here on, which keeps 64-bit values exact.
    // A JavaScript number is a double, so 9007199254740993 would arrive as 9007199254740992, while
    // the string keeps its last digit.
    Q_INVOKABLE void queryAttachmentInfos(const QString& featureId);
    // Add, update and delete keep separate statuses, so an add can run beside a delete, but a
    // second add has to wait for the first. The call returns nothing, so a script should check
    // addAttachmentStatus before starting another.
    Q_INVOKABLE void addAttachment(const QString& featureId, QmlGeodatabaseAttachment* attachment);
    Q_INVOKABLE void updateAttachment(
        const QString& featureId, const QString& attachmentId, QmlGeodatabaseAttachment* attachment);
    Q_INVOKABLE void deleteAttachment(const QString& featureId, const QString& attachmentId);
    Q_INVOKABLE void retrieveAttachment(const QString& featureId, const QString& attachmentId);
    Q_INVOKABLE QmlEditCapabilities* editCapabilities(const QVariant& geodatabaseFeature);
    Q_INVOKABLE void queryRelated(const QVariant& query);
    // New features: the wrapper belongs to the script; the feature it wraps
    // to parent, or with no parent to the wrapper.
    Q_INVOKABLE QmlGeodatabaseFeature* createNewFeature(QObject* parent);
    // The four overloads take 1, 0, 3 and 2 arguments, so QML can choose by count alone. A further
    // overload with one of these counts would make the choice depend on how script values convert
    // to the parameter types.
    Q_INVOKABLE QmlGeodatabaseFeature* createNewFeature();
    Q_INVOKABLE QmlGeodatabaseFeature* createNewFeature(
        const QVariantMap& attributes, const QVariant& geometry, QObject* parent);
    Q_INVOKABLE QmlGeodatabaseFeature* createNewFeature(const QVariantMap& attributes, const QVariant& geometry);

signals:
    // The status, result and error properties of a kind are all announced by its one signal. They
    // have to be stored before it is emitted, or a handler would read a new status beside an old
    // result.
    void queryAttachmentInfosStatusChanged();
    void addAttachmentStatusChanged();
    void updateAttachmentStatusChanged();
    void deleteAttachmentStatusChanged();
    void retrieveAttachmentStatusChanged();
    void queryRelatedStatusChanged();
    void geodatabaseFeatureTableValidChanged();
    void geodatabaseChanged();
    void featureServiceLayerIdChanged();
    void featureServiceLayerNameChanged();

protected:
    VexaRuntimeQt::Feature* featureFromMap(const QVariantMap& map) override;
    QVariantMap mapOfFeature(
        VexaRuntimeQt::Feature* feature, const VexaRuntimeQt::SpatialReference& spatialReference) const override;
    // While the base class constructor runs, a virtual call does not reach this override, so a
    // table given at construction cannot rely on it for the setup this class needs.
    void setRtFeatureTable(VexaRuntimeQt::FeatureTable* table) override;
    // `owned`: the public table becomes this object's Qt child.
    QmlGeodatabaseFeatureTable(VexaRuntimeQt::GeodatabaseFeatureTable* table, QObject* parent, bool owned);

private slots:
    // From here each slot handles one outcome of one kind of operation. A kind whose slot left the
    // status at running would refuse every later start.
    void onQueryAttachmentInfosComplete(const QList<VexaRuntimeQt::AttachmentInfo>& infos);
    void onQueryAttachmentInfosError(const VexaRuntimeQt::ServiceError& error);
    void onAddAttachmentComplete(const VexaRuntimeQt::AttachmentEditResult& result);
    void onUpdateAttachmentComplete(const VexaRuntimeQt::AttachmentEditResult& result);
    void onDeleteAttachmentComplete(const VexaRuntimeQt::AttachmentEditResult& result);
    // The attachment comes as a raw pointer, while the class keeps its result in the shared
    // pointer m_retrieved.
    void onRetrieveAttachmentComplete(VexaRuntimeQt::GeodatabaseAttachment* attachment, const qint64& attachmentId);
    void onRetrieveAttachmentError(const VexaRuntimeQt::ServiceError& error, qint64 attachmentId);
    // Copying this map copies the pointers, not the feature results they point to.
    void onQueryRelatedComplete(const QMap<qint64, VexaRuntimeQt::FeatureResult*>& results);
    void onQueryRelatedError(const QString& error);

private:
    // Has to be paired with disconnectGeodatabaseTable(). By default Qt calls a slot once per
    // connection, so connecting twice would handle each completion twice, and an old table left
    // connected could still change the statuses after a new one is bound.
    void connectGeodatabaseTable();
    void disconnectGeodatabaseTable();
    void setValid();
    void completeBinding();
    // Refused (a debug line) while an operation of that kind runs.
    bool canStart(int status, const char* signature, const char* operation) const;
    VexaRuntimeQt::Feature* featureArgument(const QVariant& value);
    QmlGeodatabaseFeature* wrapNew(VexaRuntimeQt::GeodatabaseFeature* feature) const;

    // T is the type QML sees and Value the public value behind it, such as QmlFeatureType and
    // FeatureType. The cache is passed by pointer, so it has to live as long as the list property;
    // the lists kept as members of the table do.
    template <typename T, typename Value>
    static QQmlListProperty<T> valueList(QmlGeodatabaseFeatureTable* table, QList<Value>* cache);

    // A QPointer does not own its target and becomes null when that object is destroyed, so it has
    // to be tested before each use.
    QPointer<QmlGeodatabase> m_geodatabase;
    // The geodatabase last given, whose opening of a file binds the table
    // while it is bound to none.
    QPointer<QmlGeodatabase> m_followedGeodatabase;
    QPointer<QmlSpatialReference> m_spatialReference;
    // These four lists describe the schema of one bound table. They have to be refreshed when
    // another table is bound, or QML would be shown the fields and types of the previous one.
    QList<VexaRuntimeQt::Field> m_editableFields;
    QList<VexaRuntimeQt::FeatureType> m_featureTypes;
    QList<VexaRuntimeQt::FeatureTemplate> m_featureTemplates;
    QList<VexaRuntimeQt::Relationship> m_relationships;
    // Starts at -1, so an unset id can be told apart from layer 0.
    int m_requestedLayerId = -1;
    QString m_requestedLayerName;
    // Each change has to be followed by geodatabaseFeatureTableValidChanged(), or bindings to
    // geodatabaseFeatureTableValid keep the old value.
    bool m_valid = false;

    QVariantList m_attachmentInfos;
    VexaRuntimeQt::ServiceError m_attachmentInfosError;
    // Starts as ready, so the first query is not refused. The statuses use four enum types, which
    // canStart() takes as a plain int; it sees just the number, so renumbering one of them can
    // change which starts are refused.
    QmlEnums::QueryAttachmentInfosStatus m_attachmentInfosStatus = QmlEnums::QueryAttachmentInfosStatusReady;
    // Held by value, so it exists before the first add has run; the status beside it tells whether
    // it means anything.
    VexaRuntimeQt::AttachmentEditResult m_addResult;
    QmlEnums::AttachmentEditStatus m_addStatus = QmlEnums::AttachmentEditStatusReady;
    VexaRuntimeQt::AttachmentEditResult m_updateResult;
    QmlEnums::AttachmentEditStatus m_updateStatus = QmlEnums::AttachmentEditStatusReady;
    VexaRuntimeQt::AttachmentEditResult m_deleteResult;
    QmlEnums::AttachmentEditStatus m_deleteStatus = QmlEnums::AttachmentEditStatusReady;
    // Shared ownership lets a copy of this pointer keep an attachment alive after a later
    // retrieval replaces it here.
    std::shared_ptr<VexaRuntimeQt::GeodatabaseAttachment> m_retrieved;
    VexaRuntimeQt::ServiceError m_retrieveError;
    QmlEnums::RetrieveAttachmentStatus m_retrieveStatus = QmlEnums::RetrieveAttachmentStatusReady;
    QVariantMap m_relatedResults;
    // A plain string, as the related-query error slot delivers text and not a ServiceError.
    QString m_relatedError;
    QmlEnums::QueryRelatedStatus m_relatedStatus = QmlEnums::QueryRelatedStatusReady;
};
