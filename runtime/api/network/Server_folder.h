#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

class Running_requests;
class Server_file;
class UserCredentials;

// A folder on a server, known from its folder listing (JSON with
// "folders", "files", "name" and "url"); the listings of its subfolders are
// fetched when a download, a listing or a search reaches them, once each.
// A copyable value: a copy shares the subfolders and files and holds its own
// copy of the credentials, which the folders it reads share. Every
// operation is synchronous, on the calling thread; cancel ends it from
// another.
class Server_folder : public std::enable_shared_from_this<Server_folder>
{
public:
    // An empty folder (depth -1).
    Server_folder();
    Server_folder(const Server_folder& other);
    Server_folder& operator=(const Server_folder& other);
    ~Server_folder();

    // A top folder read from the listing text, then named name; the
    // credentials are copied.
    static Server_folder from_listing(const QString& json, const QString& name, UserCredentials* credentials);

    // Fills the folder from a listing text. Entries whose names could leave
    // their folder are skipped; at most max_listing_entries of each list.
    void read_listing(const QString& json);
    // Fetches the subfolders' listings (once) and, with with_files, copies
    // the files into the folder of this name inside path; recursive goes on
    // into the subfolders.
    void download(bool recursive, bool with_files, const QString& path);
    // The whole tree into path.
    void download_to(const QString& path);
    void list(bool recursive);
    // The first file of that name, this folder's files first, then each
    // subfolder's in order, fetching their listings on the way.
    std::shared_ptr<Server_file> find_file(const QString& name);
    // Ends the listings and file downloads of the whole tree and of its
    // copies, those on the wire and those a walk would start later: a walk
    // that is running returns soon after, with what it had. For good: the
    // tree's owner calls it when it goes, from any thread.
    void cancel();

    QString folder_path() const;
    QList<std::shared_ptr<Server_file>> files() const { return m_files; }
    QList<std::shared_ptr<Server_folder>> folders() const { return m_folders; }
    bool has_files() const { return !m_files.isEmpty(); }
    QString name() const { return m_name; }
    QString url() const { return m_url; }
    int depth() const { return m_depth; }
    bool is_listed() const { return m_listed; }
    bool is_empty() const;
    UserCredentials* credentials() const { return m_credentials.get(); }

    static constexpr int max_listing_entries = 65536;
    // A server's listings may name a folder inside itself, or make up new
    // folders without end: one walk over the tree goes no deeper and takes
    // no more entries than this.
    static constexpr int max_folder_depth = 64;
    static constexpr int max_tree_entries = 1 << 20;

private:
    struct Tree_walk;

    void read_listing_map(const QVariantMap& listing);
    void download_within(bool recursive, bool with_files, const QString& path, const QString& root, Tree_walk& walk);
    std::shared_ptr<Server_file> find_within(const QString& name, Tree_walk& walk);
    // Reads the folder's own listing from its URL, once.
    void fetch_listing();
    // Fetches a subfolder's listing for the walk; false when the walk must
    // not enter it (its URL was met already, or a bound is reached).
    static bool enter(Server_folder& folder, Tree_walk& walk);

    QList<std::shared_ptr<Server_folder>> m_folders;
    QList<std::shared_ptr<Server_file>> m_files;
    QString m_name;
    QString m_url;
    int m_depth = -1;
    std::weak_ptr<Server_folder> m_parent;
    QString m_local_path;
    std::shared_ptr<UserCredentials> m_credentials;
    // Shared by the tree, its copies and their files.
    std::shared_ptr<Running_requests> m_requests;
    bool m_listed = false;
    bool m_fetched = false;
};

} // namespace VexaRuntimeQt
