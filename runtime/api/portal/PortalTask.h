#pragma once

#include "core/Object.h"
#include "core/ServiceError.h"
#include "portal/PortalProgressInfo.h"
#include "portal/PortalRestValue.h"

#include <QString>
#include <QUrl>
#include <QVariant>

class QNetworkAccessManager;

namespace VexaRuntimeQt {

class Portal;
class Portal_task_impl;

// One request to a portal's REST interface: base URL, path, method and
// parameters (with files to upload as upload parts), sent through the
// portal's access manager. The reply becomes the response value; a portal
// error reply, a network error or a missing portal ends in requestError.
// A task of its own kind sends any request; derived tasks fill in a request
// and read the reply in processResponse().
class PortalTask : public Object
{
    Q_OBJECT
public:
    explicit PortalTask(QObject* parent = nullptr);
    ~PortalTask() override;

    // True when the response value is empty.
    virtual bool isEmpty() const;
    // GET, no URL, path or parameters (upload parts stay), no response; the
    // ready state, response file name, portal and upload share stay.
    virtual void reset();
    // Called when a JSON reply without "error" is in, before completion.
    virtual void processResponse();

    Portal* portal() const;
    void setPortal(Portal* portal);
    QUrl url() const;
    void setUrl(const QUrl& url);
    QString requestPath() const;
    void setRequestPath(const QString& path);
    int requestMethod() const;
    // A PortalRequestMethod.
    void setRequestMethod(int method);
    // A PortalReadyState.
    int readyState() const;
    void setReadyState(int state);
    // Empty means "application/x-www-form-urlencoded".
    void setRequestContentType(const QString& type);
    PortalRestValue parameters() const;
    // Copies the object and the upload parts.
    void setParameters(const PortalRestValue& parameters);
    PortalRestValue& responseValue();
    PortalRestValue responseValue() const;
    void setResponseValue(const PortalRestValue& value);
    QString responseJson() const;
    QVariant responseVariant() const;
    QString responseContentType() const;
    void setResponseContentType(const QString& type);
    QString responseText() const;
    void setResponseText(const QString& text);
    QString responseFilename() const;
    // The reply body goes to this file as it arrives (emptied first).
    void setResponseFilename(const QString& name);
    // The part of the percentage given to sending the body, 50 by default.
    void setUploadProgressShare(int share);
    PortalProgressInfo progress() const;
    // The GET address of the request without sending it. It never carries a
    // token, whatever the argument: tokens travel in request bodies.
    QUrl requestUrl(const QString& token) const;

    void fail(const ServiceError& error);
    // Through the portal's access manager with its token; "Invalid Portal"
    // (2) without a portal or its URL.
    void execute();
    // "Invalid Url" (6) without a URL. A token turns a GET into a form POST
    // that carries it.
    void send(QNetworkAccessManager* manager, const QString& token);

signals:
    void readyStateChanged();
    void requestComplete();
    void requestError(const VexaRuntimeQt::ServiceError& error);
    void requestProgress(const VexaRuntimeQt::PortalProgressInfo& progress);

protected:
    // Whether an expired OAuth token is refreshed and the request sent
    // again; off for the token requests themselves, whose expiry would
    // otherwise start another token request without end.
    void set_token_refresh_enabled(bool enabled);

private:
    Portal_task_impl* m_impl;
};

} // namespace VexaRuntimeQt
