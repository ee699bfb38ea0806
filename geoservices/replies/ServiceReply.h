#pragma once

#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QString>

// The network half of a geocoding or routing reply: owns the network reply
// until it is released (once, with deleteLater), and reads the service's
// errors, which the service reports inside a JSON object.
//
// The engine's network access manager is its first child, so it goes before
// the engine's replies and deletes their network replies with it: the
// pointer forgets a network reply deleted under it, and a reply left so stays
// unfinished, as Qt's own providers' do.
class ServiceReply
{
public:
    explicit ServiceReply(QNetworkReply* reply);
    ~ServiceReply();
    ServiceReply(const ServiceReply&) = delete;
    ServiceReply& operator=(const ServiceReply&) = delete;

    QNetworkReply* get() const { return m_reply.data(); }
    void abort();
    void release();

    // The answer's "error" message ("Error" when it has none); a null text
    // when the answer holds no error.
    static QString errorText(const QJsonObject& answer);

private:
    QPointer<QNetworkReply> m_reply;
};
