#pragma once

#include "TestHttpServer.h"

#include <QNetworkProxy>
#include <QProcess>
#include <QVariantMap>

// The local HTTP proxy stand-in (tests/servers/httpproxy.py), started for the
// lifetime of this object on a port it picks on 127.0.0.1. It forwards
// requests with an absolute address and CONNECT tunnels to 127.0.0.1 only,
// on the port the request names, and records each request line and its
// headers (RecordedRequest without a body).
class TestHttpProxy
{
public:
    TestHttpProxy();
    ~TestHttpProxy();
    TestHttpProxy(const TestHttpProxy&) = delete;
    TestHttpProxy& operator=(const TestHttpProxy&) = delete;

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // An HTTP proxy of this address, without credentials.
    QNetworkProxy proxy() const;

    QList<RecordedRequest> requests() const;
    void clearRequests() const;
    // {"refuse": STATUS}: every request is answered with that status; {"close":
    // true}: every connection is closed once its request head is read; {}:
    // requests are forwarded.
    void setMode(const QVariantMap& mode) const;

private:
    QByteArray control(const QByteArray& method, const QByteArray& resource, const QByteArray& body = {}) const;

    QProcess m_process;
    quint16 m_port = 0;
};
