#pragma once

#include "network/NetworkRequest.h"

#include <QVariantMap>

class VelkitError;

// A portal call: once a transfer is done, a JSON reply becomes one
// completed(response), a portal error object, an HTTP status other than 200
// or a network failure one error(error), and a successful reply of another
// response type (a download) a plain completed().
class PortalRequest : public NetworkRequest
{
    Q_OBJECT

public:
    explicit PortalRequest(QObject* parent = nullptr);

signals:
    void completed(const QVariantMap& response);
    void completed();
    // The error lives until control returns to the event loop: receivers copy
    // what they keep.
    void error(VelkitError* error);

private slots:
    void onReadyStateChanged();

private:
    void emitError(int code, const QString& message, const QString& details);
};
