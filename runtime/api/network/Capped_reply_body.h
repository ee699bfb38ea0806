#pragma once

#include <QByteArray>
#include <QObject>

#include <vector>

class QNetworkReply;

namespace VexaRuntimeQt {

// Takes a reply's body in as it arrives, up to a cap. The network thread
// reads ahead only a small buffer and waits until this thread has taken it,
// so a body beyond the cap never gathers in memory: once more than the cap
// has arrived, or the reply announces more, the body is dropped and the
// reply aborted. The body is kept as the chunks that arrived, joined once at
// the end: a buffer grown towards the cap would, wherever the allocator
// copies on growing, hold the old block and the new one together, twice the
// cap. Lives as the reply's child and goes with it.
class Capped_reply_body : public QObject
{
    Q_OBJECT

public:
    // Bytes the network thread reads ahead of this reader at most.
    static constexpr qint64 read_ahead = 1024 * 1024;

    static void attach(QNetworkReply* reply, qint64 cap);
    // Whether the reply's body went beyond its cap (a reply without one never
    // does).
    static bool too_large(const QNetworkReply* reply);
    // The body of the finished reply: what arrived and what it still holds;
    // empty when it went beyond the cap or the reply was closed (aborted, or
    // its transfer failed). A reply without a cap is read whole.
    static QByteArray take(QNetworkReply* reply);

private slots:
    void check_announced_size();
    void read_available();

private:
    Capped_reply_body(QNetworkReply* reply, qint64 cap);
    static Capped_reply_body* of(const QNetworkReply* reply);
    void refuse();

    QNetworkReply* m_reply;
    qint64 m_cap;
    std::vector<QByteArray> m_chunks;
    qint64 m_size = 0;
    bool m_too_large = false;
};

} // namespace VexaRuntimeQt
