#pragma once

#include "core/QmlObject.h"

#include "core/ServiceError.h"
#include "features/FeatureServiceInfo.h"
#include "map/MapServiceInfo.h"

#include <QPointer>

class QmlFeatureServiceInfo;
class QmlMapServiceInfo;
class QmlServiceError;
class QmlUserCredentials;

namespace VexaRuntimeQt {
class ServiceInfoTask;
class UserCredentials;
} // namespace VexaRuntimeQt

// Reads the description of a feature service or a map service. Fetches are
// never refused and never show InProgress; of several fetches of one kind
// only the newest one's answer is stored, whatever order the answers come
// in: each fetch runs on a public task of its own, and answers of any other
// than the newest are dropped.
class QmlServiceInfoTask : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QmlFeatureServiceInfo* featureServiceInfo READ featureServiceInfo NOTIFY featureServiceInfoStatusChanged)
    Q_PROPERTY(QmlEnums::FeatureServiceInfoStatus featureServiceInfoStatus READ featureServiceInfoStatus
                   NOTIFY featureServiceInfoStatusChanged)
    Q_PROPERTY(QmlServiceError* featureServiceInfoError READ featureServiceInfoError
                   NOTIFY featureServiceInfoStatusChanged)
    Q_PROPERTY(QmlMapServiceInfo* mapServiceInfo READ mapServiceInfo NOTIFY mapServiceInfoStatusChanged)
    Q_PROPERTY(QmlEnums::MapServiceInfoStatus mapServiceInfoStatus READ mapServiceInfoStatus
                   NOTIFY mapServiceInfoStatusChanged)
    Q_PROPERTY(QmlServiceError* mapServiceInfoError READ mapServiceInfoError NOTIFY mapServiceInfoStatusChanged)

public:
    explicit QmlServiceInfoTask(QObject* parent = nullptr);
    ~QmlServiceInfoTask() override;

    QString url() const { return m_url; }
    // No comparison: every write replaces the public task and emits.
    void setUrl(const QString& url);
    QmlUserCredentials* credentials() const;
    void setCredentials(QmlUserCredentials* credentials);
    QmlFeatureServiceInfo* featureServiceInfo() const;
    QmlEnums::FeatureServiceInfoStatus featureServiceInfoStatus() const;
    QmlServiceError* featureServiceInfoError() const;
    QmlMapServiceInfo* mapServiceInfo() const;
    QmlEnums::MapServiceInfoStatus mapServiceInfoStatus() const;
    QmlServiceError* mapServiceInfoError() const;

    Q_INVOKABLE void fetchFeatureServiceInfo();
    Q_INVOKABLE void fetchMapServiceInfo();

signals:
    void urlChanged();
    void credentialsChanged();
    void featureServiceInfoStatusChanged();
    void mapServiceInfoStatusChanged();

private slots:
    void onFeatureServiceInfoComplete(const VexaRuntimeQt::FeatureServiceInfo& serviceInfo);
    void onMapServiceInfoComplete(const VexaRuntimeQt::MapServiceInfo& serviceInfo);
    void onFeatureServiceInfoError(const VexaRuntimeQt::ServiceError& error);
    void onMapServiceInfoError(const VexaRuntimeQt::ServiceError& error);

private:
    // The public task for the URL and credentials in effect.
    void rebuild(VexaRuntimeQt::UserCredentials* credentials);
    // A public task of its own for one fetch, connected to the slots.
    VexaRuntimeQt::ServiceInfoTask* newFetchTask();
    // Whether the answer is the newest fetch's; a finished fetch's task goes.
    bool takeAnswer(QPointer<VexaRuntimeQt::ServiceInfoTask>& newest);

    QString m_url;
    QPointer<VexaRuntimeQt::ServiceInfoTask> m_task;
    QPointer<VexaRuntimeQt::ServiceInfoTask> m_newestFeatureFetch;
    QPointer<VexaRuntimeQt::ServiceInfoTask> m_newestMapFetch;
    VexaRuntimeQt::FeatureServiceInfo m_featureServiceInfo;
    VexaRuntimeQt::ServiceError m_featureServiceInfoError;
    int m_featureServiceInfoStatus = 0;
    VexaRuntimeQt::MapServiceInfo m_mapServiceInfo;
    VexaRuntimeQt::ServiceError m_mapServiceInfoError;
    int m_mapServiceInfoStatus = 0;
};
