#pragma once

#include "core/QmlObject.h"

#include "data/FeatureTable.h"
#include "features/Field.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QVariantList>

#include <memory>

class QmlFeature;
class QmlFeatureResult;
class QmlField;

namespace VexaRuntimeQt {
class Feature;
class FeatureResult;
class SpatialReference;
} // namespace VexaRuntimeQt

// The QML face of a public feature table: its schema, feature reads and
// edits addressed by decimal feature ids, and two asynchronous queries (ids
// and features), each with one status, result and error that change only on
// the QML thread. The geodatabase tables derive from it and replace the
// public table and the feature conversions.
class QmlFeatureTable : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::FeatureTableStatus featureTableStatus READ featureTableStatus NOTIFY featureTableStatusChanged)
    Q_PROPERTY(QString initializationError READ initializationError NOTIFY initializationErrorChanged)
    Q_PROPERTY(QmlEnums::FeatureTableType featureTableType READ featureTableType CONSTANT)
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString copyright READ copyright CONSTANT)
    Q_PROPERTY(QString serviceDescription READ serviceDescription CONSTANT)
    Q_PROPERTY(bool hasGeometry READ hasGeometry CONSTANT)
    Q_PROPERTY(bool isEditable READ isEditable CONSTANT)
    Q_PROPERTY(QQmlListProperty<QmlField> fields READ fields CONSTANT)
    Q_PROPERTY(QVariantList queryIdsResults READ queryIdsResults NOTIFY queryIdsStatusChanged)
    Q_PROPERTY(QmlEnums::QueryIdsStatus queryIdsStatus READ queryIdsStatus NOTIFY queryIdsStatusChanged)
    Q_PROPERTY(QString queryIdsError READ queryIdsError NOTIFY queryIdsStatusChanged)
    Q_PROPERTY(QmlFeatureResult* queryFeaturesResult READ queryFeaturesResult NOTIFY queryFeaturesStatusChanged)
    Q_PROPERTY(
        QmlEnums::QueryFeaturesStatus queryFeaturesStatus READ queryFeaturesStatus NOTIFY queryFeaturesStatusChanged)
    Q_PROPERTY(QString queryFeaturesError READ queryFeaturesError NOTIFY queryFeaturesStatusChanged)

public:
    // For a public table handed out by the runtime (not owned).
    QmlFeatureTable(QObject* rtObject, QObject* parent);
    ~QmlFeatureTable() override;

    VexaRuntimeQt::FeatureTable* rtFeatureTable() const { return m_table; }
    QObject* rtObject() override;
    const QObject* rtObject() const override;

    // A public feature from a QML Feature (of any kind: its own public
    // feature) or from a feature JSON map (a new feature with `parent` as its
    // Qt parent); null, with a warning, for anything else.
    static VexaRuntimeQt::Feature* rtFeature(const QVariant& value, QObject* parent);

    QmlEnums::FeatureTableStatus featureTableStatus() const { return m_status; }
    QString initializationError() const { return m_initializationError; }
    QmlEnums::FeatureTableType featureTableType() const;
    QString tableName() const;
    QString description() const;
    QString copyright() const;
    QString serviceDescription() const;
    bool hasGeometry() const;
    bool isEditable() const;
    QQmlListProperty<QmlField> fields();
    QVariantList queryIdsResults() const { return m_queryIdsResults; }
    QmlEnums::QueryIdsStatus queryIdsStatus() const { return m_queryIdsStatus; }
    QString queryIdsError() const { return m_queryIdsError; }
    // A new wrapper sharing the held result on every read; null without one.
    QmlFeatureResult* queryFeaturesResult() const;
    QmlEnums::QueryFeaturesStatus queryFeaturesStatus() const { return m_queryFeaturesStatus; }
    QString queryFeaturesError() const { return m_queryFeaturesError; }

    Q_INVOKABLE QmlField* field(const QString& fieldName) const;
    Q_INVOKABLE void queryIds(const QVariant& query);
    Q_INVOKABLE void queryFeatures(const QVariant& query);
    // The new id as decimal text, "-1" when the table did not add it.
    Q_INVOKABLE virtual QString addFeature(const QVariant& feature);
    Q_INVOKABLE virtual QStringList addFeatures(const QVariantList& features);
    // Ids that are no decimal number are refused with a parameter error:
    // read as 0 they would name another feature.
    Q_INVOKABLE virtual bool deleteFeature(const QString& featureId);
    Q_INVOKABLE virtual bool deleteFeatures(const QStringList& featureIds);
    Q_INVOKABLE virtual bool updateFeature(const QString& featureId, const QVariant& feature);
    Q_INVOKABLE virtual bool updateFeatures(const QStringList& featureIds, const QVariantList& features);
    Q_INVOKABLE QmlFeature* feature(const QString& featureId) const;
    Q_INVOKABLE QList<QObject*> features(const QStringList& featureIds) const;

public slots:
    void onInitializeComplete(const QString& error);

signals:
    void featureTableStatusChanged();
    void initializationErrorChanged();
    void queryIdsStatusChanged();
    void queryFeaturesStatusChanged();

protected:
    // For the derived types, which keep one wrapper per public table.
    QmlFeatureTable(VexaRuntimeQt::FeatureTable* table, QObject* parent, bool sharedWrapper);

    // A map to a public feature of this table's kind.
    virtual VexaRuntimeQt::Feature* featureFromMap(const QVariantMap& map);
    virtual QVariantMap mapOfFeature(
        VexaRuntimeQt::Feature* feature, const VexaRuntimeQt::SpatialReference& spatialReference) const;
    // One feature per element, null (with the "Unknown" warning) for an
    // element that is no map.
    QList<VexaRuntimeQt::Feature*> listToFeatures(const QVariantList& list);
    // True, with a parameter error, for a null or undefined feature argument.
    bool isNullArgument(const QVariant& plain);

    // Disconnects the old table (deleted later when this object is its
    // parent), connects the new one and takes its initialised state.
    virtual void setRtFeatureTable(VexaRuntimeQt::FeatureTable* table);
    void setInitializationError(const QString& error);

    // The decimal id of `text` in `id`; false, with a parameter error naming
    // `argument`, for a text that is no number.
    bool checkedId(const QString& text, const char* argument, qint64& id);
    bool checkedIds(const QStringList& texts, const char* argument, QList<qint64>& ids);

private slots:
    void onQueryIdsComplete(const QList<qint64>& ids);
    void onQueryFeaturesComplete(VexaRuntimeQt::FeatureResult* result);
    void onQueryIdsError(const QString& error);
    void onQueryFeaturesError(const QString& error);

private:
    void connectTable();
    void disconnectTable();
    void fillFields();
    QString featureText(VexaRuntimeQt::Feature* feature) const;
    static int fieldCount(QQmlListProperty<QmlField>* list);
    static QmlField* fieldAt(QQmlListProperty<QmlField>* list, int index);

    QPointer<VexaRuntimeQt::FeatureTable> m_table;
    QmlEnums::FeatureTableStatus m_status = QmlEnums::FeatureTableStatusUninitialized;
    QString m_initializationError;
    QList<VexaRuntimeQt::Field> m_fields;
    QVariantList m_queryIdsResults;
    QmlEnums::QueryIdsStatus m_queryIdsStatus = QmlEnums::QueryIdsStatusReady;
    QString m_queryIdsError;
    bool m_queryIdsErrorTrailer = false;
    std::shared_ptr<VexaRuntimeQt::FeatureResult> m_queryFeaturesResult;
    QmlEnums::QueryFeaturesStatus m_queryFeaturesStatus = QmlEnums::QueryFeaturesStatusReady;
    QString m_queryFeaturesError;
    bool m_queryFeaturesErrorTrailer = false;
};
