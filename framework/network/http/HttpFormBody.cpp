#include "HttpFormBody.h"

#include "network/NetworkFormData.h"
#include "network/NetworkFormEncoder.h"

#include <QNetworkReply>

HttpFormBody::HttpFormBody(QObject* parent)
    : QObject(parent)
{ }

NetworkFormData* HttpFormBody::make(const QVariantMap& form, const QByteArray& boundary, QString* error)
{
    auto* device = new NetworkFormData(this);
    const QString failedPath = NetworkFormEncoder::writeMultipart(form, boundary, *device);
    if (failedPath.isEmpty())
        return device;
    delete device;
    *error = QStringLiteral("Cannot open %1").arg(failedPath);
    return nullptr;
}

void HttpFormBody::adopt(NetworkFormData* device)
{
    m_device = device;
    m_bytesSent = 0;
    connect(device, &NetworkFormData::readProgress, this, &HttpFormBody::onReadProgress);
}

void HttpFormBody::release(QNetworkReply* reply)
{
    if (!m_device)
        return;
    disconnect(m_device, nullptr, this, nullptr);
    m_device->clear();
    if (reply) {
        m_device->setParent(nullptr);
        connect(reply, &QObject::destroyed, m_device, &QObject::deleteLater);
    } else {
        m_device->deleteLater();
    }
    m_device = nullptr;
}

void HttpFormBody::setAborted()
{
    if (m_device)
        m_device->setAborted(true);
}

void HttpFormBody::onReadProgress(double progress)
{
    qint64 newlySent = 0;
    if (m_device) {
        const qint64 sent = qint64(progress * double(m_device->size()));
        if (sent > m_bytesSent)
            newlySent = sent - m_bytesSent;
        m_bytesSent = qMax(m_bytesSent, sent);
    }
    emit progressed(progress, newlySent);
}
