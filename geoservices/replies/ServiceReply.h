#pragma once

#include <QJsonObject>
#include <QString>

class QNetworkReply;

// The network half of a geocoding or routing reply: owns the network reply
// until it is released (once, with deleteLater), and reads the service's
// errors, which the service reports inside a JSON object.
class ServiceReply
{
public:
    explicit ServiceReply(QNetworkReply* reply);
    ~ServiceReply();
    ServiceReply(const ServiceReply&) = delete;
    ServiceReply& operator=(const ServiceReply&) = delete;

    QNetworkReply* get() const { return m_reply; }
    void abort();
    void release();

    // The answer's "error" message ("Error" when it has none); a null text
    // when the answer holds no error.
    static QString errorText(const QJsonObject& answer);

private:
    QNetworkReply* m_reply;
};
