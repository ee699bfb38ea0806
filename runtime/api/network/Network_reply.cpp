#include "network/Network_reply.h"

#include "network/Runtime_access_manager.h"
#include "network/ssl_error_forwarding.h"
#include "network/transfer_timeout_setting.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

namespace VexaRuntimeQt {

namespace {

int status_of(const QNetworkReply* reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

QUrl redirect_target(const QNetworkReply* reply)
{
    const int status = status_of(reply);
    if (status != 301 && status != 302)
        return QUrl();
    const QUrl location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    return location.isEmpty() ? QUrl() : reply->url().resolved(location);
}

} // namespace

Network_reply::Network_reply(QNetworkReply* reply)
    : m_reply(reply)
{
    // Unbounded, the network thread reads a fast server's whole file into
    // memory ahead of the writes here: a 500 MB result took 500 MB.
    m_reply->setReadBufferSize(download_read_ahead);
    connect(m_reply, &QNetworkReply::finished, this, &Network_reply::finished_reply);
    connect(m_reply, &QNetworkReply::readyRead, this, &Network_reply::on_ready_read);
}

Network_reply::~Network_reply()
{
    // Aborted first: a reply deleted while it still runs would otherwise
    // finish into a handler that is gone.
    for (QNetworkReply* reply : { m_reply, m_redirected_reply }) {
        if (!reply)
            continue;
        reply->disconnect(this);
        reply->abort();
        delete reply;
    }
    delete m_side_file;
    delete m_redirect_manager;
}

void Network_reply::set_output(QFile* file)
{
    m_output = file;
    m_stream.setDevice(file);
    m_file_path = file ? QFileInfo(*file).absoluteFilePath() : QString();
}

void Network_reply::set_expected_offset(qint64 offset)
{
    m_offset = offset < 0 ? 0 : offset;
}

void Network_reply::release(QNetworkReply*& reply)
{
    if (!reply)
        return;
    reply->disconnect(this);
    reply->close();
    reply->deleteLater();
    reply = nullptr;
}

void Network_reply::close_reply()
{
    release(m_reply);
    m_stream.setDevice(nullptr);
}

void Network_reply::request_abort()
{
    m_aborted.store(true);
    // Also when no more data comes (a stalled server).
    QMetaObject::invokeMethod(this, "abort_now", Qt::QueuedConnection);
}

void Network_reply::abort_now()
{
    if (m_done || !m_aborted.load())
        return;
    m_done = true;
    m_failure = QStringLiteral("aborted");
    release(m_reply);
    release(m_redirected_reply);
    m_stream.setDevice(nullptr);
    emit abort();
}

bool Network_reply::accept_answer(QNetworkReply* reply, qint64 offset)
{
    if (m_checked)
        return m_accepted;
    m_checked = true;
    const int status = status_of(reply);
    if (status == 206) {
        static const QRegularExpression range(QStringLiteral("^bytes (\\d+)-(\\d+)/(\\d+|\\*)$"));
        const QRegularExpressionMatch match
            = range.match(QString::fromLatin1(reply->rawHeader("Content-Range")).trimmed());
        const qint64 first = match.hasMatch() ? match.captured(1).toLongLong() : -1;
        const qint64 last = match.hasMatch() ? match.captured(2).toLongLong() : -1;
        if (first != offset || last < first) {
            m_failure = QStringLiteral("partial answer for another range");
            return false;
        }
        m_expected = last - first + 1;
    } else if (status == 200) {
        if (offset != 0) {
            m_failure = QStringLiteral("whole answer to a range request");
            return false;
        }
        if (m_stream.device() && m_output)
            m_output->resize(0);
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        m_expected = known ? length : -1;
    } else if (status == 416) {
        // Asked from the partial file's end: when that is the file's size the
        // partial file is the whole file (as curl -C - takes it).
        static const QRegularExpression unsatisfied(QStringLiteral("^bytes \\*/(\\d+)$"));
        const QRegularExpressionMatch match
            = unsatisfied.match(QString::fromLatin1(reply->rawHeader("Content-Range")).trimmed());
        if (offset <= 0 || !match.hasMatch() || match.captured(1).toLongLong() != offset) {
            m_range_refused = true;
            m_failure = QStringLiteral("range not satisfiable");
            return false;
        }
        m_whole_already = true;
    } else {
        m_failure = QStringLiteral("HTTP status %1").arg(status);
        return false;
    }
    m_accepted = true;
    return true;
}

void Network_reply::write_available(QNetworkReply* reply)
{
    const QByteArray bytes = reply->readAll();
    m_received += bytes.size();
    if (m_stream.device())
        m_stream.writeRawData(bytes.constData(), bytes.size());
}

void Network_reply::on_ready_read()
{
    if (m_done || !m_reply)
        return;
    if (m_aborted.load()) {
        abort_now();
        return;
    }
    if (!redirect_target(m_reply).isEmpty()) {
        // The redirect's own body is not the file.
        m_reply->readAll();
        return;
    }
    if (!accept_answer(m_reply, m_offset)) {
        // Nothing of a refused answer is kept; no need to take the rest.
        m_reply->abort();
        return;
    }
    if (m_whole_already) {
        // The 416's own body is not the file.
        m_reply->readAll();
        return;
    }
    write_available(m_reply);
}

void Network_reply::on_redirected_ready_read()
{
    if (m_done || !m_redirected_reply)
        return;
    if (m_aborted.load()) {
        abort_now();
        return;
    }
    // The redirect's target is fetched whole, so only a 200 is its body;
    // a redirect of the redirect is not followed.
    if (!accept_answer(m_redirected_reply, 0)) {
        m_redirected_reply->abort();
        return;
    }
    write_available(m_redirected_reply);
}

bool Network_reply::body_whole(QNetworkReply* reply) const
{
    return reply->error() == QNetworkReply::NoError && (m_expected < 0 || m_received == m_expected);
}

void Network_reply::finished_reply()
{
    if (m_done || !m_reply)
        return;
    if (m_aborted.load()) {
        abort_now();
        return;
    }
    const QUrl target = redirect_target(m_reply);
    if (target.isEmpty()) {
        if (m_reply->bytesAvailable() > 0)
            on_ready_read();
        const bool accepted = accept_answer(m_reply, m_offset);
        const bool whole = accepted && (m_whole_already || body_whole(m_reply));
        if (accepted && !whole)
            m_failure = QStringLiteral("body ended early");
        complete(whole, m_failure);
        return;
    }
    if (m_file_path.isEmpty()) {
        complete(false, QStringLiteral("redirect without an output file"));
        return;
    }
    release(m_reply);
    m_side_file = new QFile(m_file_path + QStringLiteral(".redirect"));
    if (!m_side_file->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        complete(false, QStringLiteral("redirect side file not writable"));
        return;
    }
    m_output = m_side_file;
    m_stream.setDevice(m_side_file);
    m_checked = false;
    m_expected = -1;
    m_received = 0;
    m_redirect_manager = new Runtime_access_manager;
    forward_ssl_errors(m_redirect_manager);
    // A plain GET: the token and referer were for the first server.
    QNetworkRequest request(target);
    request.setTransferTimeout(transfer_timeout_ms());
    request.setAttribute(Runtime_access_manager::no_deadline_attribute, true);
    m_redirected_reply = m_redirect_manager->get(request);
    m_redirected_reply->setReadBufferSize(download_read_ahead);
    connect(m_redirected_reply, &QNetworkReply::readyRead, this, &Network_reply::on_redirected_ready_read);
    connect(m_redirected_reply, &QNetworkReply::finished, this, &Network_reply::redirected_finished);
}

void Network_reply::redirected_finished()
{
    if (m_done || !m_redirected_reply)
        return;
    if (m_aborted.load()) {
        abort_now();
        return;
    }
    if (m_redirected_reply->bytesAvailable() > 0)
        on_redirected_ready_read();
    const bool accepted = accept_answer(m_redirected_reply, 0);
    const bool whole = accepted && body_whole(m_redirected_reply);
    if (accepted && !whole)
        m_failure = QStringLiteral("redirected body ended early");
    m_stream.setDevice(nullptr);
    m_side_file->flush();
    m_side_file->close();
    if (!whole)
        m_side_file->remove();
    release(m_redirected_reply);
    complete(whole, m_failure);
}

void Network_reply::complete(bool succeeded, const QString& failure)
{
    m_done = true;
    m_succeeded = succeeded;
    m_failure = succeeded ? QString() : failure;
    release(m_reply);
    m_stream.setDevice(nullptr);
    emit download_complete();
}

} // namespace VexaRuntimeQt
