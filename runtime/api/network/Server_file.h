#pragma once

#include <QFileInfo>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QFile;

namespace VexaRuntimeQt {

class Network_manager;
class Network_reply;
class Running_requests;
class Server_folder;
class UserCredentials;

// A file on a server (a service job's result), downloaded synchronously on
// the calling thread into "<target>.part", which a later download resumes
// with a byte range and which becomes the target only when whole. A failed
// download leaves no target; a cancelled one keeps the partial file.
class Server_file : public QObject
{
    Q_OBJECT

public:
    // name is the last component of the URL's path.
    explicit Server_file(const QString& url);
    // A file of the folder's listing; its name and URL set by from_listing.
    explicit Server_file(std::shared_ptr<const Server_folder> folder);
    ~Server_file() override;

    // A file of a listing entry ({"name", "url"}), with the folder's
    // credentials and requests, which it shares: cancelling the folder
    // cancels the file's download too.
    static std::shared_ptr<Server_file> from_listing(const QVariantMap& entry,
        std::shared_ptr<const Server_folder> folder, std::shared_ptr<UserCredentials> credentials,
        std::shared_ptr<Running_requests> requests);

    QString name() const { return m_name; }
    QString url() const { return m_url; }
    QString target_path() const { return m_target_path; }
    // Not owned.
    void set_credentials(UserCredentials* credentials);
    // The manager the download's requests go through, keeping its
    // connection to the server (not owned; of the downloading thread). By
    // default each request makes a manager of its own.
    void set_network_manager(Network_manager* manager) { m_manager = manager; }
    // A copy of the folder that lists the file; an empty folder when none.
    Server_folder parent_folder() const;

    // Stops a running download; safe from any thread.
    void cancel();
    // Into the file at path, or (path_is_file false) into the file of this
    // name inside the folder at path. An empty QFileInfo when cancelled;
    // else the target, which exists only when the download succeeded.
    QFileInfo download(const QString& path, bool path_is_file);

private:
    struct Attempt
    {
        bool succeeded = false;
        bool range_refused = false;
        QString failure;
    };
    // One request from offset into the open partial file.
    Attempt fetch_into(QFile& part, qint64 offset);
    // By cancel, or by the folder's.
    bool is_cancelled() const;

    QString m_name;
    QString m_url;
    std::weak_ptr<const Server_folder> m_folder;
    UserCredentials* m_credentials = nullptr;
    Network_manager* m_manager = nullptr;
    std::shared_ptr<UserCredentials> m_shared_credentials;
    QString m_target_path;
    std::atomic<bool> m_cancelled { false };
    std::shared_ptr<Running_requests> m_requests;
    Network_reply* m_reply = nullptr;
    QMutex m_reply_mutex;
};

} // namespace VexaRuntimeQt
