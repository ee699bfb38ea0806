/*
 * Reads a server's folder listings into a tree of folders and files, and walks that tree to
 * download or search it. read_listing_map builds the nodes; download_within and find_within go
 * down depth first and, before each subfolder, call enter, which fetches its listing and keeps the
 * walk's bounds in one Tree_walk. A walk does not fetch the top folder's own listing, so that must
 * have been read before. The tree, its copies and their files share one Running_requests, through
 * which cancel ends them all.
 */
#include "network/Server_folder.h"

#include "core/Exception.h"
#include "core/guarded_call.h"
#include "core/json_to_variant.h"
#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "network/Running_requests.h"
#include "network/Server_file.h"
#include "network/UserCredentials.h"
#include "network/network_logging.h"
#include "network/server_entry_names.h"

#include <QDir>
#include <QSet>
#include <QUrl>

namespace VexaRuntimeQt {

namespace {

std::shared_ptr<UserCredentials> copy_of(const UserCredentials* credentials)
{
    return credentials ? std::shared_ptr<UserCredentials>(credentials->createInstance()) : nullptr;
}

// Hands `take` each entry of a listing's list that is an object with a plain
// name, at most max_listing_entries of them; counts in `refused` those whose
// names are not plain.
template <typename Take>
void take_listed_entries(const QVariant& entries, int& refused, Take take)
{
    // Counts accepted entries: refused names and entries that are no objects do not use up the
    // limit.
    int taken = 0;
    for (const QVariant& entry : entries.toList()) {
        if (taken >= Server_folder::max_listing_entries)
            break;
        if (entry.type() != QVariant::Map)
            continue;
        const QVariantMap map = entry.toMap();
        if (!is_safe_entry_name(map.value(QStringLiteral("name")).toString())) {
            ++refused;
            continue;
        }
        take(map);
        ++taken;
    }
}

// Two spellings of one listing's URL are one folder.
QString listing_key(const QString& url)
{
    // The paths a/./b/ and a/b give one key. An empty URL gives an empty key, which a walk never
    // records, so folders without a URL are not taken for one another.
    return url.isEmpty() ? QString()
                         : QUrl(url).adjusted(QUrl::NormalizePathSegments | QUrl::StripTrailingSlash).toString();
}

} // namespace

// What one download or search has met on its way down the tree.
struct Server_folder::Tree_walk
{
    QSet<QString> listed_urls;
    int entries = 0;
    bool stopped = false;

    // Starts with the top folder's URL, so that a listing naming the top again does not lead back
    // into it.
    explicit Tree_walk(const Server_folder& top)
    {
        if (const QString key = listing_key(top.m_url); !key.isEmpty())
            listed_urls.insert(key);
    }
};

Server_folder::Server_folder()
    : m_requests(std::make_shared<Running_requests>())
{ }

// The base is made afresh, not copied, since the copy has an owner of its own or none. Subfolders
// and files are shared, the credentials are copied, and m_requests is shared so that cancel on
// either side reaches both.
Server_folder::Server_folder(const Server_folder& other)
    : std::enable_shared_from_this<Server_folder>()
    , m_folders(other.m_folders)
    , m_files(other.m_files)
    , m_name(other.m_name)
    , m_url(other.m_url)
    , m_depth(other.m_depth)
    , m_parent(other.m_parent)
    , m_local_path(other.m_local_path)
    , m_credentials(copy_of(other.m_credentials.get()))
    , m_requests(other.m_requests)
    , m_listed(other.m_listed)
    , m_fetched(other.m_fetched)
{ }

Server_folder& Server_folder::operator=(const Server_folder& other)
{
    if (this == &other)
        return *this;
    m_folders = other.m_folders;
    m_files = other.m_files;
    m_name = other.m_name;
    m_url = other.m_url;
    m_depth = other.m_depth;
    m_parent = other.m_parent;
    m_local_path = other.m_local_path;
    m_credentials = copy_of(other.m_credentials.get());
    m_requests = other.m_requests;
    m_listed = other.m_listed;
    m_fetched = other.m_fetched;
    return *this;
}

Server_folder::~Server_folder() = default;

Server_folder Server_folder::from_listing(const QString& json, const QString& name, UserCredentials* credentials)
{
    Server_folder folder;
    // Depth and credentials come before the reading, which hands them to the children; the name
    // comes after it, since the listing may carry another. m_fetched keeps a later fetch from
    // replacing the text read here.
    folder.m_depth = 0;
    folder.m_credentials = copy_of(credentials);
    folder.read_listing(json);
    folder.m_name = name;
    folder.m_fetched = true;
    return folder;
}

void Server_folder::read_listing(const QString& json)
{
    QVariantMap listing;
    if (json_to_variant_map(listing, json))
        read_listing_map(listing);
}

void Server_folder::read_listing_map(const QVariantMap& listing)
{
    // Weak, so that parent and child do not keep each other alive. Empty when no shared_ptr owns
    // this folder, as for the value from_listing builds; its children then know no parent.
    const std::weak_ptr<Server_folder> self = weak_from_this();
    int refused = 0;
    take_listed_entries(listing.value(QStringLiteral("folders")), refused, [&](const QVariantMap& map) {
        // Bounds the recursion into folders nested within one text: a folder at depth 63 takes
        // children at 64, one at 64 takes none.
        if (m_depth + 1 > max_folder_depth) {
            ++refused;
            return;
        }
        auto folder = std::make_shared<Server_folder>();
        folder->m_credentials = m_credentials;
        folder->m_requests = m_requests;
        folder->m_depth = m_depth + 1;
        folder->m_parent = self;
        folder->read_listing_map(map);
        m_folders.append(folder);
    });
    const std::shared_ptr<const Server_folder> holder = self.lock();
    take_listed_entries(listing.value(QStringLiteral("files")), refused,
        [&](const QVariantMap& map) { m_files.append(Server_file::from_listing(map, holder, m_credentials, m_requests)); });
    if (refused > 0)
        qCWarning(runtimeNetworkCategory)
            << "Folder listing:" << refused << "entries refused, their names are no plain names";
    const auto name = listing.constFind(QStringLiteral("name"));
    // A fetched listing without a usable name leaves the name from the parent's entry in place.
    if (name != listing.constEnd() && is_safe_entry_name(name->toString()))
        m_name = name->toString();
    const auto url = listing.constFind(QStringLiteral("url"));
    if (url != listing.constEnd())
        m_url = url->toString();
}

void Server_folder::fetch_listing()
{
    if (m_fetched)
        return;
    // Set before the request, so a listing that failed is not asked for again by a later walk.
    m_fetched = true;
    const auto report = [](const char* what) { qCWarning(runtimeNetworkCategory) << "Folder listing failed:" << what; };
    // Deleted here: a walk's thread (a pool worker) runs no event loop.
    Network_manager* manager = m_requests->start();
    QByteArray listing;
    const bool fetched = guarded(
        [&] {
            listing = manager->execute_connect_message(
                Connect_message(0, QUrl(m_url), m_credentials.get(), 1, QByteArray(), QString()));
        },
        report);
    m_requests->finish(manager);
    // The answer of a cancelled request is no listing.
    if (!fetched || m_requests->is_aborted())
        return;
    guarded(
        [&] {
            // The folder's own listing replaces what its parent's said of it.
            m_folders.clear();
            m_files.clear();
            read_listing(QString::fromUtf8(listing));
        },
        report);
}

// False with walk.stopped unset means that this folder is skipped and the next one tried; with it
// set, the whole walk ends.
bool Server_folder::enter(Server_folder& folder, Tree_walk& walk)
{
    if (walk.stopped)
        return false;
    if (folder.m_requests->is_aborted()) {
        walk.stopped = true;
        return false;
    }
    // The count is compared before this folder's entries are added, so one last listing may carry
    // it past 1048576; the next enter then stops the walk.
    if (folder.m_depth > max_folder_depth || walk.entries >= max_tree_entries) {
        qCWarning(runtimeNetworkCategory)
            << "Folder tree too deep or too large, the rest of it is skipped:" << walk.entries << "entries,"
            << folder.m_depth << "levels";
        walk.stopped = true;
        return false;
    }
    const QString key = listing_key(folder.m_url);
    if (!key.isEmpty() && walk.listed_urls.contains(key)) {
        qCWarning(runtimeNetworkCategory) << "Folder skipped, its listing was met already on the way:" << folder.m_name;
        return false;
    }
    // Recorded under the URL the listing is fetched from, since the listing read next may set
    // another.
    if (!key.isEmpty())
        walk.listed_urls.insert(key);
    folder.fetch_listing();
    walk.entries += folder.m_folders.size() + folder.m_files.size();
    return true;
}

void Server_folder::download(bool recursive, bool with_files, const QString& path)
{
    // A new walk for each call: URLs met by an earlier download do not keep this one out.
    Tree_walk walk(*this);
    download_within(recursive, with_files, path, path, walk);
}

// path grows with each level while root stays the first target: with root out, a folder a and its
// subfolder b give out/a and out/a/b, both checked against out.
void Server_folder::download_within(
    bool recursive, bool with_files, const QString& path, const QString& root, Tree_walk& walk)
{
    const QString place = QDir(path).filePath(m_name);
    if (with_files) {
        if (!is_safe_entry_name(m_name) || !lies_inside(place, root)) {
            qCWarning(runtimeNetworkCategory) << "Folder refused, it would leave the target folder";
            return;
        }
        if (!QFileInfo(place).isDir())
            QDir().mkpath(place);
        for (const std::shared_ptr<Server_file>& file : m_files) {
            if (m_requests->is_aborted()) {
                // Tells the callers up the tree to stop: their next enter sees it and returns
                // false.
                walk.stopped = true;
                return;
            }
            // The result is left unread: a file that fails does not hold up the others.
            file->download(place, false);
        }
    }
    // Each listing is fetched once; a second download still goes down the
    // tree for the files an earlier one did not finish.
    for (const std::shared_ptr<Server_folder>& folder : m_folders) {
        if (!enter(*folder, walk)) {
            if (walk.stopped)
                break;
            continue;
        }
        if (recursive)
            folder->download_within(recursive, with_files, place, root, walk);
    }
    if (!m_folders.isEmpty())
        m_listed = true;
}

void Server_folder::download_to(const QString& path)
{
    m_local_path = path;
    m_listed = false;
    download(true, true, path);
}

void Server_folder::list(bool recursive)
{
    // Without files the path is not used, so an empty one will do.
    download(recursive, false, QString());
}

void Server_folder::cancel()
{
    m_requests->abort_all();
}

std::shared_ptr<Server_file> Server_folder::find_file(const QString& name)
{
    Tree_walk walk(*this);
    return find_within(name, walk);
}

std::shared_ptr<Server_file> Server_folder::find_within(const QString& name, Tree_walk& walk)
{
    for (const std::shared_ptr<Server_file>& file : m_files)
        if (file->name() == name)
            return file;
    for (const std::shared_ptr<Server_folder>& folder : m_folders) {
        if (!enter(*folder, walk)) {
            if (walk.stopped)
                break;
            continue;
        }
        if (std::shared_ptr<Server_file> found = folder->find_within(name, walk))
            return found;
    }
    return nullptr;
}

// Takes the folder's own download path first, then its parent's path, then the current directory:
// a folder s whose parent r was downloaded to /out gives /out/r/s.
QString Server_folder::folder_path() const
{
    if (!m_local_path.isEmpty())
        return QDir(m_local_path).absoluteFilePath(m_name);
    if (const std::shared_ptr<Server_folder> parent = m_parent.lock())
        return QDir(parent->folder_path()).absoluteFilePath(m_name);
    return QDir::current().absoluteFilePath(m_name);
}

bool Server_folder::is_empty() const
{
    // Depth -1 marks a folder made by default, so one built by from_listing is not empty even if
    // its listing held nothing.
    return m_folders.isEmpty() && m_files.isEmpty() && m_name.isEmpty() && m_url.isEmpty() && m_local_path.isEmpty()
        && m_depth == -1 && !m_parent.lock() && !m_credentials && !m_listed;
}

} // namespace VexaRuntimeQt
