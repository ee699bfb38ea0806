#pragma once

#include <QDataStream>
#include <QObject>
#include <QString>

#include <atomic>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

namespace VexaRuntimeQt {

// Streams a download's body into an open file as it arrives, follows one
// redirect into the side file "<file>.redirect", and says when the download
// is complete or was aborted. The answer is checked before a byte is
// written: from the expected offset a 206 whose "Content-Range" starts
// there, or (from offset 0 only, the file emptied first) a 200, or a 416
// whose "Content-Range" total is the offset (the file holds it all
// already); anything else is written nowhere and the download does not
// succeed. Lives in the
// thread of its reply; only request_abort may be called from another.
class Network_reply : public QObject
{
    Q_OBJECT

public:
    // What the network thread may read ahead of the file writes.
    static constexpr qint64 download_read_ahead = 1024 * 1024;

    // Takes the reply over.
    explicit Network_reply(QNetworkReply* reply);
    ~Network_reply() override;

    // The stream writes into the open file, which the caller keeps.
    void set_output(QFile* file);
    // Where the file's new bytes begin (the Range asked for); 0 by default.
    void set_expected_offset(qint64 offset);
    void close_reply();
    // The download stops promptly and ends with abort.
    void request_abort();
    bool is_aborted() const { return m_aborted.load(); }

    // The answer was the one asked for and its body arrived whole.
    bool succeeded() const { return m_succeeded; }
    // Why it did not (for logs; no URL or token in it).
    QString failure() const { return m_failure; }
    // The server refused the range asked for, and not because the file
    // holds the whole already: only a download from 0 can go on.
    bool range_refused() const { return m_range_refused; }

signals:
    void network_reply(QNetworkReply* resolved_url);
    void ready_read(QByteArray* bytes);
    void finished_read();
    void download_complete();
    void abort();

public slots:
    void finished_reply();
    void on_ready_read();
    void on_redirected_ready_read();

private slots:
    void redirected_finished();
    void abort_now();

private:
    // Decides on the answer's status once, before its first byte is kept.
    bool accept_answer(QNetworkReply* reply, qint64 offset);
    void write_available(QNetworkReply* reply);
    bool body_whole(QNetworkReply* reply) const;
    void complete(bool succeeded, const QString& failure);
    void release(QNetworkReply*& reply);

    std::atomic<bool> m_aborted { false };
    QNetworkReply* m_reply;
    QNetworkReply* m_redirected_reply = nullptr;
    QNetworkAccessManager* m_redirect_manager = nullptr;
    QDataStream m_stream;
    QString m_file_path;
    QFile* m_output = nullptr;
    QFile* m_side_file = nullptr;
    qint64 m_offset = 0;
    bool m_checked = false;
    bool m_accepted = false;
    bool m_whole_already = false;
    bool m_range_refused = false;
    qint64 m_expected = -1;
    qint64 m_received = 0;
    bool m_done = false;
    bool m_succeeded = false;
    QString m_failure;
};

} // namespace VexaRuntimeQt
