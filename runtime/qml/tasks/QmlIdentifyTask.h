#pragma once

#include "core/QmlEnums.h"
#include "core/QmlObject.h"

#include "core/ServiceError.h"

#include <QList>
#include <QPointer>
#include <QVariantList>

#include <memory>

class QmlServiceError;
class QmlUserCredentials;

namespace VexaRuntimeQt {
class IdentifyResult;
class IdentifyTask;
} // namespace VexaRuntimeQt

// Asks a map service which features lie at a place. It never refuses a call
// and never reads InProgress: each execute runs, and the status goes from
// its last value straight to Completed or Errored. Results and errors do
// not clear each other.
//
// Each execute runs on a public task of its own and is numbered: an answer
// is stored only when no later execute has been answered yet, so a slow old
// answer never overwrites a newer one.
class QmlIdentifyTask : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QmlUserCredentials* credentials READ credentials WRITE setCredentials NOTIFY credentialsChanged)
    Q_PROPERTY(QVariantList identifyResult READ identifyResult NOTIFY identifyTaskStatusChanged)
    Q_PROPERTY(QmlServiceError* identifyError READ identifyError NOTIFY identifyTaskStatusChanged)
    Q_PROPERTY(QmlEnums::IdentifyTaskStatus identifyTaskStatus READ identifyTaskStatus NOTIFY
            identifyTaskStatusChanged)

public:
    explicit QmlIdentifyTask(QObject* parent = nullptr);
    ~QmlIdentifyTask() override;

    QString url() const;
    void setUrl(const QString& url);
    // A new wrapper of the task's credentials on every read.
    QmlUserCredentials* credentials() const;
    // Null warns and sends no credentials; always emits.
    void setCredentials(QmlUserCredentials* credentials);
    // New IdentifyResult objects sharing the stored results; an invalid
    // variant for a null result.
    QVariantList identifyResult() const;
    QmlServiceError* identifyError() const;
    QmlEnums::IdentifyTaskStatus identifyTaskStatus() const;

    // IdentifyParameters; anything else identifies with default parameters.
    Q_INVOKABLE void execute(const QVariant& parameters);

signals:
    void urlChanged();
    void credentialsChanged();
    void identifyTaskStatusChanged();

private:
    void onIdentifyTaskComplete(quint64 request, const QList<VexaRuntimeQt::IdentifyResult*>& identifyResults);
    void onIdentifyTaskError(quint64 request, const VexaRuntimeQt::ServiceError& error);
    // Whether the answer to `request` is newer than the one stored.
    bool takes(quint64 request);

    // Holds the settings every execute's task starts from.
    VexaRuntimeQt::IdentifyTask* m_task;
    quint64 m_started = 0;
    quint64 m_answered = 0;
    int m_status = 0;
    VexaRuntimeQt::ServiceError m_error;
    QList<std::shared_ptr<VexaRuntimeQt::IdentifyResult>> m_results;
};
