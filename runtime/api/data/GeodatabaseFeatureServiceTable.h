#pragma once

#include "data/GeodatabaseEditError.h"
#include "data/GeodatabaseFeatureTable.h"
#include "geometry/SpatialReference.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace VexaRuntimeQt {

class Geodatabase_feature_service_table_impl;
class Query;
class UserCredentials;

// A feature table over one layer of a feature service, kept in a private
// local geodatabase: initialise it once its URL is set, edit it as any
// geodatabase table, and send the pending edits back with
// applyFeatureEdits. Refused edits stay pending and come back as
// GeodatabaseEditError values.
class GeodatabaseFeatureServiceTable : public GeodatabaseFeatureTable
{
    Q_OBJECT

public:
    explicit GeodatabaseFeatureServiceTable(QObject* parent = nullptr);
    GeodatabaseFeatureServiceTable(const QString& url, QObject* parent = nullptr);
    ~GeodatabaseFeatureServiceTable() override;

    // Taken only before the table is initialised.
    void setUrl(const QString& url);
    QString url() const;
    void setCredentials(UserCredentials* credentials);
    UserCredentials* credentials() const;
    void setSpatialReference(const SpatialReference& spatialReference);
    void setUseAdvancedSymbology(bool use);
    bool useAdvancedSymbology() const;
    // Envelopes asked of the service are this much larger; below 1 is 1.
    void setBufferFactor(double factor);
    double bufferFactor() const;
    void setDefinitionExpression(const QString& expression);
    QString definitionExpression() const;
    // True until initialisation finds "Editing" among the capabilities.
    bool isReadOnly() const;

    // Answered by initializeComplete.
    void initialize();
    // -1 when no local row has the global id.
    qint64 lookupObjectId(const QUuid& globalId) const;
    // The service's object id of a row with this local id: an added row's
    // id from the upload that renumbered it; a service id itself while a
    // local row has it; -1 for a row never uploaded or unknown.
    qint64 lookupObjectId(qint64 localObjectId) const;
    // The service's id of an attachment added here with this local id, once
    // an upload renumbered it; -1 before.
    qint64 lookupAttachmentId(qint64 localAttachmentId) const;
    // Answered once by applyFeatureEditsComplete.
    void applyFeatureEdits();
    // Answered once by applyAttachmentEditsComplete.
    void applyAttachmentEdits();
    // Drops the cached rows (keeping those with pending edits when asked)
    // and fetches the last extent asked for again.
    void refreshFeatures(bool preserveEdits);
    // Answered by queryServiceFeaturesComplete (the receiver owns the
    // result) or queryServiceFeaturesError; the features are stored too.
    void queryServiceFeatures(const Query& query);

    // For the API's other packages.
    Geodatabase_feature_service_table_impl* get_service_table_impl() const;

signals:
    void applyFeatureEditsComplete(const QList<VexaRuntimeQt::GeodatabaseEditError>& result, const QString& error);
    void applyAttachmentEditsComplete(
        const QList<VexaRuntimeQt::GeodatabaseEditError>& result, const QString& error);
    void queryServiceFeaturesComplete(VexaRuntimeQt::FeatureResult* result);
    void queryServiceFeaturesError(const VexaRuntimeQt::ServiceError& error);
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::GeodatabaseFeatureServiceTable*)
