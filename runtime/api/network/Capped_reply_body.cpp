#include "network/Capped_reply_body.h"

#include <QNetworkReply>

#include <utility>

namespace VexaRuntimeQt {

Capped_reply_body::Capped_reply_body(QNetworkReply* reply, qint64 cap)
    : QObject(reply)
    , m_reply(reply)
    , m_cap(cap)
{
    // Without a bound the network thread reads as fast as the socket gives
    // and queues every byte for this thread before any of it is seen here.
    reply->setReadBufferSize(read_ahead);
    connect(reply, &QNetworkReply::metaDataChanged, this, &Capped_reply_body::check_announced_size);
    connect(reply, &QNetworkReply::readyRead, this, &Capped_reply_body::read_available);
}

void Capped_reply_body::attach(QNetworkReply* reply, qint64 cap)
{
    new Capped_reply_body(reply, cap);
}

Capped_reply_body* Capped_reply_body::of(const QNetworkReply* reply)
{
    return reply->findChild<Capped_reply_body*>(QString(), Qt::FindDirectChildrenOnly);
}

bool Capped_reply_body::too_large(const QNetworkReply* reply)
{
    const Capped_reply_body* body = of(reply);
    return body && body->m_too_large;
}

QByteArray Capped_reply_body::take(QNetworkReply* reply)
{
    // A reply closed by an abort or a failed transfer has no whole body.
    if (!reply->isOpen())
        return QByteArray();
    Capped_reply_body* body = of(reply);
    if (!body)
        return reply->readAll();
    body->read_available();
    if (body->m_too_large)
        return QByteArray();
    // Handed over once: the body keeps nothing of it.
    const std::vector<QByteArray> chunks = std::exchange(body->m_chunks, {});
    const qint64 size = std::exchange(body->m_size, 0);
    if (chunks.size() == 1)
        return chunks.front();
    QByteArray whole;
    whole.reserve(int(size));
    for (const QByteArray& chunk : chunks)
        whole.append(chunk);
    return whole;
}

void Capped_reply_body::check_announced_size()
{
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    if (announced > m_cap)
        refuse();
}

void Capped_reply_body::read_available()
{
    if (m_too_large || !m_reply->isOpen())
        return;
    QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    m_size += chunk.size();
    m_chunks.push_back(std::move(chunk));
    if (m_size > m_cap)
        refuse();
}

void Capped_reply_body::refuse()
{
    if (m_too_large)
        return;
    m_too_large = true;
    m_chunks.clear();
    m_chunks.shrink_to_fit();
    // Aborting finishes the reply at once, and its handlers would run inside
    // this signal of the reply: the abort runs from the event loop. Until
    // then nothing is read, so the network thread waits.
    QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

} // namespace VexaRuntimeQt
