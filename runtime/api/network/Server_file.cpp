/*
 * Downloads one server file on the calling thread by way of a partial file beside the target.
 * download picks the paths and the resume offset, fetch_into makes one request and waits for it in
 * a local event loop, and the Attempt it returns decides whether the partial file is renamed, cut
 * back or fetched anew. A cancel from another thread works through m_cancelled and, under
 * m_reply_mutex, through m_reply; a folder's cancel comes through the shared m_requests.
 */
#include "network/Server_file.h"

#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "network/Network_reply.h"
#include "network/Running_requests.h"
#include "network/Server_folder.h"
#include "network/network_logging.h"
#include "network/server_entry_names.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QUrl>

namespace VexaRuntimeQt {

Server_file::Server_file(const QString& url)
    : m_name(QUrl(url).fileName())
    , m_url(url)
    , m_requests(std::make_shared<Running_requests>())
{ }

Server_file::Server_file(std::shared_ptr<const Server_folder> folder)
    : m_folder(std::move(folder))
    , m_requests(std::make_shared<Running_requests>())
{ }

Server_file::~Server_file() = default;

std::shared_ptr<Server_file> Server_file::from_listing(const QVariantMap& entry,
    std::shared_ptr<const Server_folder> folder, std::shared_ptr<UserCredentials> credentials,
    std::shared_ptr<Running_requests> requests)
{
    auto file = std::make_shared<Server_file>(std::move(folder));
    file->m_shared_credentials = std::move(credentials);
    // Null requests leave the file with its own set from the constructor, so m_requests is never
    // null.
    if (requests)
        file->m_requests = std::move(requests);
    file->m_credentials = file->m_shared_credentials.get();
    const auto name = entry.constFind(QStringLiteral("name"));
    if (name != entry.constEnd())
        file->m_name = name->toString();
    const auto url = entry.constFind(QStringLiteral("url"));
    if (url != entry.constEnd())
        file->m_url = url->toString();
    return file;
}

void Server_file::set_credentials(UserCredentials* credentials)
{
    m_credentials = credentials;
    // Setting the pointer already shared keeps that share; another one, null included, gives it
    // up, and the caller then has to keep the new credentials alive.
    if (m_shared_credentials.get() != credentials)
        m_shared_credentials.reset();
}

Server_folder Server_file::parent_folder() const
{
    const std::shared_ptr<const Server_folder> folder = m_folder.lock();
    return folder ? *folder : Server_folder();
}

void Server_file::cancel()
{
    // The flag is set before the reply is looked up: a cancel that comes too early to find a reply
    // is still seen by fetch_into, which checks the flag after it has published m_reply.
    m_cancelled.store(true);
    QMutexLocker lock(&m_reply_mutex);
    if (m_reply)
        m_reply->request_abort();
}

bool Server_file::is_cancelled() const
{
    return m_cancelled.load() || m_requests->is_aborted();
}

Server_file::Attempt Server_file::fetch_into(QFile& part, qint64 offset)
{
    // One made here is deleted here: the download's thread (a pool worker)
    // runs no event loop.
    Network_manager* manager = m_manager ? m_manager : m_requests->start();
    Network_reply* reply
        = manager->request_download(Connect_message(0, QUrl(m_url), m_credentials, 1, QByteArray(), QString()), offset);
    {
        QMutexLocker lock(&m_reply_mutex);
        m_reply = reply;
    }
    reply->set_output(&part);
    reply->set_expected_offset(offset);
    // Opening ReadWrite leaves the position at 0; the seek puts it behind the bytes already kept.
    part.seek(offset);
    if (!is_cancelled()) {
        QEventLoop loop;
        connect(reply, &Network_reply::download_complete, &loop, &QEventLoop::quit, Qt::DirectConnection);
        connect(reply, &Network_reply::abort, &loop, &QEventLoop::quit, Qt::DirectConnection);
        loop.exec();
    }
    // Copied out because the reply is deleted next, under the mutex, so that cancel finds either a
    // live reply or null.
    const Attempt attempt { reply->succeeded(), reply->range_refused(), reply->failure() };
    {
        QMutexLocker lock(&m_reply_mutex);
        m_reply = nullptr;
        delete reply;
    }
    if (manager != m_manager)
        m_requests->finish(manager);
    return attempt;
}

QFileInfo Server_file::download(const QString& path, bool path_is_file)
{
    // Clears an earlier cancel of this file; a folder's abort stays in m_requests and still ends
    // the download.
    m_cancelled.store(false);
    m_target_path = path;
    QString target;
    if (path_is_file) {
        target = path;
    } else {
        // A name from a server never leaves the folder it is meant for.
        if (!is_safe_entry_name(m_name) || !lies_inside(QDir(path).filePath(m_name), path)) {
            qCWarning(runtimeNetworkCategory) << "Server file name refused:" << m_name;
            // A path and not an empty QFileInfo, which would tell the caller of a cancel.
            return QFileInfo(QDir(path).filePath(QStringLiteral(".refused")));
        }
        target = QDir(path).filePath(m_name);
    }
    const QString part_path = target + QStringLiteral(".part");
    const QString side_path = part_path + QStringLiteral(".redirect");
    // A target already there is taken as whole, without a request: a repeated folder download
    // passes over finished files this way.
    if (QFileInfo::exists(target))
        return QFileInfo(target);

    QFile part(part_path);
    if (!part.exists())
        QDir().mkpath(QFileInfo(part_path).absolutePath());
    if (!part.open(QIODevice::ReadWrite))
        return QFileInfo(target);

    // ReadWrite does not truncate, so a partial file of 4096 bytes gives offset 4096 and a new one
    // gives 0.
    qint64 offset = part.size();
    Attempt attempt = fetch_into(part, offset);
    if (attempt.range_refused && offset > 0 && !is_cancelled()) {
        // The partial file is not the start of the server's file (another
        // file, or longer than it): it goes, and the file comes whole.
        qCWarning(runtimeNetworkCategory) << "Server file: partial file refused by the server, downloading from 0";
        part.resize(0);
        offset = 0;
        attempt = fetch_into(part, offset);
    }
    const bool cancelled = is_cancelled();
    const bool succeeded = attempt.succeeded && !cancelled;
    const QString failure = attempt.failure;
    part.flush();
    if (cancelled) {
        // Kept for a later resume.
        part.close();
        QFile::remove(side_path);
        return QFileInfo();
    }
    if (!succeeded) {
        // What this attempt wrote goes; what an earlier one left stays.
        qCWarning(runtimeNetworkCategory) << "Server file download failed:" << failure;
        // With 1000 bytes kept and 200 added before the failure, the file goes back to 1000; at
        // offset 0 nothing is left to resume and it is removed.
        part.resize(offset);
        part.close();
        if (offset == 0)
            part.remove();
        QFile::remove(side_path);
        return QFileInfo(target);
    }
    part.close();
    if (QFileInfo::exists(side_path)) {
        // The server redirected: the side file holds the whole file.
        QFile::remove(part_path);
        // QFile::rename does not replace an existing file, hence the removal before it.
        QFile::rename(side_path, part_path);
    }
    // The last step, so that the target's name appears once the content is complete and closed.
    QFile::rename(part_path, target);
    return QFileInfo(target);
}

} // namespace VexaRuntimeQt
