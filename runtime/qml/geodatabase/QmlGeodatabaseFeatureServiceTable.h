/*
 * Declares the QML type for a feature service table, which adds service settings, a service query
 * and the sending of local edits to the geodatabase table it derives from. Scripts bind to
 * properties whose values the private slots fill in when the public table answers. Query and edit
 * outcomes share one notify signal with their status, so the slots store everything before they
 * emit. The wrapped table is reached through rtServiceTable() and may be absent.
 */
#pragma once

#include "geodatabase/QmlGeodatabaseFeatureTable.h"

#include "core/ServiceError.h"
#include "data/GeodatabaseEditError.h"

#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QUrl>

#include <memory>

class QmlFeatureResult;
class QmlGeodatabaseEditError;
class QmlSpatialReference;
class QmlUserCredentials;

namespace VexaRuntimeQt {
// A forward declaration is enough for the shared pointer below, as it takes on its deleter in the
// source file, where the type is complete.
class FeatureResult;
class GeodatabaseFeatureServiceTable;
} // namespace VexaRuntimeQt

// A layer of a feature service used as a table with a local cache: its
// address, credentials, spatial reference and symbology are fixed once it
// is initialised; it queries the service and sends the locally made
// feature and attachment edits back, one operation of each kind at a time,
// each with a status and the service's refusals to bind to.
class QmlGeodatabaseFeatureServiceTable : public QmlGeodatabaseFeatureTable
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QmlSpatialReference* spatialReference READ spatialReference WRITE setSpatialReference NOTIFY
            spatialReferenceChanged)
    Q_PROPERTY(QString definitionExpression READ definitionExpression WRITE setDefinitionExpression NOTIFY
            definitionExpressionChanged)
    Q_PROPERTY(double bufferFactor READ bufferFactor WRITE setBufferFactor NOTIFY bufferFactorChanged)
    Q_PROPERTY(bool useAdvancedSymbology READ useAdvancedSymbology WRITE setUseAdvancedSymbology NOTIFY
            useAdvancedSymbologyChanged)
    Q_PROPERTY(QmlEnums::QueryFeaturesStatus queryServiceFeaturesStatus READ queryServiceFeaturesStatus NOTIFY
            queryServiceFeaturesStatusChanged)
    Q_PROPERTY(QmlFeatureResult* queryServiceFeaturesResult READ queryServiceFeaturesResult NOTIFY
            queryServiceFeaturesStatusChanged)
    Q_PROPERTY(
        QString queryServiceFeaturesError READ queryServiceFeaturesError NOTIFY queryServiceFeaturesStatusChanged)
    Q_PROPERTY(QmlEnums::ApplyEditsStatus applyFeatureEditsStatus READ applyFeatureEditsStatus NOTIFY
            applyFeatureEditsStatusChanged)
    Q_PROPERTY(QQmlListProperty<QmlGeodatabaseEditError> applyFeatureEditsErrors READ applyFeatureEditsErrors NOTIFY
            applyFeatureEditsStatusChanged)
    Q_PROPERTY(QmlEnums::ApplyEditsStatus applyAttachmentEditsStatus READ applyAttachmentEditsStatus NOTIFY
            applyAttachmentEditsStatusChanged)
    Q_PROPERTY(QQmlListProperty<QmlGeodatabaseEditError> applyAttachmentEditsErrors READ applyAttachmentEditsErrors
            NOTIFY applyAttachmentEditsStatusChanged)

public:
    // Declared in QML: a new public table of its own.
    explicit QmlGeodatabaseFeatureServiceTable(QObject* parent = nullptr);
    // For a public table the runtime hands out (not owned).
    QmlGeodatabaseFeatureServiceTable(QObject* rtObject, QObject* parent);
    ~QmlGeodatabaseFeatureServiceTable() override;

    // Null when no table is held or the held one is not a service table, so callers test it before
    // use.
    VexaRuntimeQt::GeodatabaseFeatureServiceTable* rtServiceTable() const;

    bool isValid() const;
    QUrl url() const;
    void setUrl(const QUrl& url);
    // Two reads may give different objects when the wrapper last set no longer matches the table's
    // credentials.
    QmlUserCredentials* credentials() const;
    void setCredentials(QmlUserCredentials* credentials);
    // Not const, because the base version creates and caches its wrapper on the first read.
    QmlSpatialReference* spatialReference();
    void setSpatialReference(QmlSpatialReference* spatialReference);
    QString definitionExpression() const;
    void setDefinitionExpression(const QString& expression);
    double bufferFactor() const;
    void setBufferFactor(double factor);
    bool useAdvancedSymbology() const;
    void setUseAdvancedSymbology(bool use);
    QmlEnums::QueryFeaturesStatus queryServiceFeaturesStatus() const { return m_queryStatus; }
    QmlFeatureResult* queryServiceFeaturesResult() const;
    // Keeps the message of the last failed query even after a later one succeeds, so it has
    // meaning only together with an errored status.
    QString queryServiceFeaturesError() const { return m_queryError.message(); }
    QmlEnums::ApplyEditsStatus applyFeatureEditsStatus() const { return m_featureEditsStatus; }
    QQmlListProperty<QmlGeodatabaseEditError> applyFeatureEditsErrors();
    QmlEnums::ApplyEditsStatus applyAttachmentEditsStatus() const { return m_attachmentEditsStatus; }
    QQmlListProperty<QmlGeodatabaseEditError> applyAttachmentEditsErrors();

    Q_INVOKABLE void initialize();
    Q_INVOKABLE QString lookupObjectId(const QString& objectId) const;
    // By default the call does not ask for local edits to be kept; a script that wants them kept
    // has to pass true.
    Q_INVOKABLE void refreshFeatures(bool preserveEdits = false);
    Q_INVOKABLE void queryServiceFeatures(const QVariant& query);
    Q_INVOKABLE void applyFeatureEdits();
    Q_INVOKABLE void applyAttachmentEdits();

signals:
    // Emitted by setUrl together with urlChanged, as validity is derived from the URL.
    void validChanged();
    void urlChanged();
    void credentialsChanged();
    void spatialReferenceChanged();
    void definitionExpressionChanged();
    void bufferFactorChanged();
    void useAdvancedSymbologyChanged();
    // Notifies for the status, the result and the error text together, at the end of a query;
    // starting one does not emit it.
    void queryServiceFeaturesStatusChanged();
    // Also the notify signal of the error list, which is replaced just before it is emitted.
    void applyFeatureEditsStatusChanged();
    void applyAttachmentEditsStatusChanged();

protected:
    // Overridden to move this type's signal connections from the old table to the new one.
    void setRtFeatureTable(VexaRuntimeQt::FeatureTable* table) override;

private slots:
    void onQueryServiceFeaturesComplete(VexaRuntimeQt::FeatureResult* result);
    void onQueryServiceFeaturesError(const VexaRuntimeQt::ServiceError& error);
    void onApplyFeatureEditsComplete(const QList<VexaRuntimeQt::GeodatabaseEditError>& errors, const QString& error);
    void onApplyAttachmentEditsComplete(const QList<VexaRuntimeQt::GeodatabaseEditError>& errors, const QString& error);

private:
    void connectServiceTable();
    void disconnectServiceTable();
    bool isInitialized() const;
    // Once initialised the four settings the service was read with stay:
    // the setter only says so.
    bool refusedOnceInitialized(const char* signature, const char* message) const;
    // The property returned keeps the list pointer, so the list has to live as long as the table;
    // the two member lists below do.
    static QQmlListProperty<QmlGeodatabaseEditError> errorList(
        QmlGeodatabaseFeatureServiceTable* table, QList<VexaRuntimeQt::GeodatabaseEditError>* errors);

    // The table whose signals are connected now, needed to disconnect from that very one after a
    // swap.
    QPointer<VexaRuntimeQt::GeodatabaseFeatureServiceTable> m_connected;
    // Not owned: when the script side destroys the object this reads null, and credentials() makes
    // a new wrapper.
    QPointer<QmlUserCredentials> m_credentials;
    // Null means that no reference was set by script and the base class supplies it.
    QPointer<QmlSpatialReference> m_spatialReference;
    // Shared with the wrappers given to scripts, so replacing it does not invalidate those.
    std::shared_ptr<VexaRuntimeQt::FeatureResult> m_queryResult;
    VexaRuntimeQt::ServiceError m_queryError;
    // Doubles as the lock against a second query while one runs.
    QmlEnums::QueryFeaturesStatus m_queryStatus = QmlEnums::QueryFeaturesStatusReady;
    QList<VexaRuntimeQt::GeodatabaseEditError> m_featureEditErrors;
    // Separate from the attachment status, so feature edits and attachment edits can be under way
    // at the same time.
    QmlEnums::ApplyEditsStatus m_featureEditsStatus = QmlEnums::ApplyEditsStatusReady;
    QList<VexaRuntimeQt::GeodatabaseEditError> m_attachmentEditErrors;
    QmlEnums::ApplyEditsStatus m_attachmentEditsStatus = QmlEnums::ApplyEditsStatusReady;
};
