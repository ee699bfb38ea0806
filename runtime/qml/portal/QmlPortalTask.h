#pragma once

#include "core/QmlObject.h"

#include "core/ServiceError.h"
#include "portal/PortalProgressInfo.h"
#include "portal/PortalTask.h"

#include <QUrl>

#include <functional>

class QmlPortal;
class QmlPortalProgressInfo;
class QmlServiceError;

// The base of every portal request type: the request's status, error and
// progress, its raw request and response, and the start protocol the
// request methods of the derived types follow. A plain PortalTask sends
// nothing; it holds and shows request and response state.
class QmlPortalTask : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantMap json READ json WRITE setJson NOTIFY jsonChanged)
    Q_PROPERTY(QmlPortal* portal READ portal WRITE setPortal)
    Q_PROPERTY(QString requestPath READ requestPath WRITE setRequestPath NOTIFY requestPathChanged)
    Q_PROPERTY(QUrl responseFilename READ responseFilename WRITE setResponseFilename NOTIFY responseFilenameChanged)
    Q_PROPERTY(QString responseContentType READ responseContentType WRITE setResponseContentType NOTIFY
            responseContentTypeChanged)
    Q_PROPERTY(QString responseText READ responseText WRITE setResponseText NOTIFY responseTextChanged)
    Q_PROPERTY(QmlServiceError* requestError READ requestError NOTIFY requestStatusChanged)
    Q_PROPERTY(QmlEnums::PortalRequestStatus requestStatus READ requestStatus NOTIFY requestStatusChanged)
    Q_PROPERTY(QmlPortalProgressInfo* requestProgress READ requestProgress NOTIFY requestProgressChanged)

public:
    explicit QmlPortalTask(QObject* parent = nullptr);
    ~QmlPortalTask() override;

    // The public request the wrapper works on: the embedded one here, the
    // derived type's own request otherwise.
    virtual VexaRuntimeQt::PortalTask* portalTask();
    virtual const VexaRuntimeQt::PortalTask* portalTask() const;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QmlPortal* portal() const;
    void setPortal(QmlPortal* portal);
    QString requestPath() const;
    void setRequestPath(const QString& path);
    QUrl responseFilename() const;
    void setResponseFilename(const QUrl& url);
    QString responseContentType() const;
    void setResponseContentType(const QString& type);
    QString responseText() const;
    void setResponseText(const QString& text);
    QmlServiceError* requestError() const;
    QmlEnums::PortalRequestStatus requestStatus() const { return m_status; }
    QmlPortalProgressInfo* requestProgress() const;

signals:
    void responseFilenameChanged();
    void requestPathChanged();
    void jsonChanged();
    void responseContentTypeChanged();
    void responseTextChanged();
    void requestProgressChanged();
    void requestStatusChanged();

protected:
    // Whether a request operation of the public task refuses to start while
    // its task runs; such a refusal would replace the running request's
    // response, so the wrapper answers it itself.
    enum class WhileBusy { Refused, Started };
    // When the status shows InProgress: before the call (the start
    // protocol), only once the call has sent a request (pages, which may
    // have nothing to send), or never (the status moves only at the end).
    enum class InProgress { BeforeCall, WhenSent, Never };

    // The public operation, then the result signals. A refusal before
    // sending ends Errored before this returns.
    void startRequest(const char* operation, WhileBusy whileBusy, const std::function<void()>& call,
        InProgress inProgress = InProgress::BeforeCall);
    // A null value argument: the error signal with CategoryParameter, and
    // nothing sent; the status stays as it was.
    bool checkArgument(const QObject* argument, const char* name);

    // Called by the derived constructor once its public request exists.
    void useTask(VexaRuntimeQt::PortalTask* task);
    virtual void emitAllChanged();

private slots:
    void onRequestComplete();
    void onRequestError(const VexaRuntimeQt::ServiceError& error);
    void onRequestProgress(const VexaRuntimeQt::PortalProgressInfo& info);

private:
    void connectSignals(VexaRuntimeQt::PortalTask* task);
    void setStatus(QmlEnums::PortalRequestStatus status);

    VexaRuntimeQt::PortalTask m_embedded;
    VexaRuntimeQt::PortalTask* m_task = &m_embedded;
    QmlEnums::PortalRequestStatus m_status = QmlEnums::PortalRequestStatusReady;
    VexaRuntimeQt::PortalProgressInfo m_progress;
};
