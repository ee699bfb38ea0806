#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QUrl>
#include <QVariantMap>

// One request as the test server received it.
struct RecordedRequest
{
    QString scheme;
    QString method;
    QString target; // path and query exactly as sent
    QString path;
    QString query;
    QList<QPair<QByteArray, QByteArray>> headers; // in order and spelling as sent
    QByteArray body; // empty when the body was too large to keep
    qint64 bodySize = 0;
    QString bodySha256; // empty when the body was too large to hash
    double receivedMs = 0; // when it was read whole, on the server's monotonic clock

    // The value of the first header of that name (letter case ignored).
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

// The local HTTP and HTTPS stand-in server (tests/servers/httpserver.py),
// started for the lifetime of this object on ports it picks on 127.0.0.1.
class TestHttpServer
{
public:
    // extraArguments: for example "--fixtures" and a folder of JSON routes.
    explicit TestHttpServer(const QStringList& extraArguments = {});
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    bool isRunning() const { return m_http.isValid(); }
    QUrl httpUrl(const QString& pathAndQuery = QString()) const;
    QUrl httpsUrl(const QString& pathAndQuery = QString()) const;
    QString certificatePath() const { return m_certificate; }

    // Every request received since the start or the last clear, oldest first.
    QList<RecordedRequest> requests() const;
    void clearRequests() const;
    // Adds a route: {"method", "path", "status", "headers", "json" | "body" | "bodyBase64"},
    // or {"method", "path", "stall": true} for one that never answers.
    void addRoute(const QVariantMap& route) const;

    // The folder /files/... and /listing/... serve; forgets which files
    // dropped their connection already.
    void serveFiles(const QString& folder) const;

    // The body of /bytes/SIZE: byte i is i % 251.
    static QByteArray patternBytes(qint64 offset, qint64 size);

protected:
    // Another stand-in built on httpserver.py's recording.
    TestHttpServer(const QString& script, const QStringList& extraArguments);

private:
    QByteArray control(const QByteArray& method, const QByteArray& body = QByteArray()) const;

    QProcess m_process;
    QUrl m_http;
    QUrl m_https;
    QString m_certificate;
};
