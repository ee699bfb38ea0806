#include "data/Geodatabase_attachment_impl.h"

#include "geodatabase/tables/Attachment.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>
#include <limits>

namespace VexaRuntimeQt {

namespace {

// Reads every byte, or fails (false) when the device reports an error
// before its end or holds more than an attachment's size can count.
bool read_all(QIODevice& device, std::vector<std::uint8_t>& bytes)
{
    constexpr std::size_t chunk = 1 << 16;
    constexpr std::size_t most = std::size_t(std::numeric_limits<std::int32_t>::max());
    for (;;) {
        const std::size_t at = bytes.size();
        bytes.resize(at + chunk);
        const qint64 read = device.read(reinterpret_cast<char*>(bytes.data() + at), qint64(chunk));
        if (read < 0)
            return false;
        bytes.resize(at + std::size_t(read));
        if (bytes.size() > most)
            return false;
        if (read == 0)
            return true;
    }
}

} // namespace

Geodatabase_attachment_impl::Geodatabase_attachment_impl(QObject* parent)
    : Object_impl(parent)
    , attachment_(std::make_unique<Vexa_runtimecore::Geodatabase::Attachment>())
{ }

Geodatabase_attachment_impl::Geodatabase_attachment_impl(
    const Vexa_runtimecore::Geodatabase::Attachment& attachment, QObject* parent)
    : Object_impl(parent)
    , attachment_(std::make_unique<Vexa_runtimecore::Geodatabase::Attachment>(attachment))
{
    std::vector<std::uint8_t> bytes = attachment_->data();
    if (!bytes.empty())
        set_bytes(std::move(bytes));
}

Geodatabase_attachment_impl::Geodatabase_attachment_impl(
    QIODevice* device, const QString& name, const QString& content_type, QObject* parent)
    : Geodatabase_attachment_impl(parent)
{
    if (!device || (!device->isOpen() && !device->open(QIODevice::ReadOnly)) || !device->isReadable())
        return;
    std::vector<std::uint8_t> bytes;
    const bool complete = read_all(*device, bytes);
    device->close();
    if (!complete)
        return;
    set_bytes(std::move(bytes));
    set_name(name);
    set_content_type(content_type);
}

Geodatabase_attachment_impl::~Geodatabase_attachment_impl() = default;

void Geodatabase_attachment_impl::set_bytes(std::vector<std::uint8_t> bytes)
{
    data_ = std::move(bytes);
    attachment_->set_data(data_);
    attachment_->size = std::int32_t(data_.size());
}

QByteArray Geodatabase_attachment_impl::data() const
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data_.data()), held_size());
}

QByteArray Geodatabase_attachment_impl::data_copy() const
{
    return QByteArray(reinterpret_cast<const char*>(data_.data()), held_size());
}

QString Geodatabase_attachment_impl::name() const
{
    return QString::fromStdString(attachment_->name);
}

void Geodatabase_attachment_impl::set_name(const QString& name)
{
    attachment_->name = name.toStdString();
}

QString Geodatabase_attachment_impl::content_type() const
{
    return QString::fromStdString(attachment_->content_type);
}

void Geodatabase_attachment_impl::set_content_type(const QString& content_type)
{
    attachment_->content_type = content_type.toStdString();
}

int Geodatabase_attachment_impl::size() const
{
    return attachment_->size;
}

int Geodatabase_attachment_impl::held_size() const
{
    // A stored size that disagrees with the bytes never reads past them.
    return int(std::min<std::size_t>(data_.size(), std::size_t(std::max(attachment_->size, 0))));
}

qint64 Geodatabase_attachment_impl::attachment_id() const
{
    return attachment_->id;
}

bool Geodatabase_attachment_impl::is_data_local() const
{
    return attachment_->has_data();
}

QString Geodatabase_attachment_impl::save_to_file(const QString& folder, bool overwrite) const
{
    if (folder.isEmpty())
        return QString();
    const QFileInfo folder_info(folder);
    if (!folder_info.isDir() || !folder_info.isReadable())
        return QString();
    // The name comes from a service or a file: only its last component
    // names the file, and never one that leaves the folder.
    const QString leaf = QFileInfo(name()).fileName();
    if (leaf.isEmpty() || leaf == QLatin1String(".") || leaf == QLatin1String(".."))
        return QString();
    const QString canonical_folder = folder_info.canonicalFilePath();
    const QString path = canonical_folder + QLatin1Char('/') + leaf;
    const QFileInfo target(path);
    if (target.exists() || target.isSymLink()) {
        if (!overwrite || target.isSymLink() || !target.isFile())
            return QString();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const qint64 written = file.write(reinterpret_cast<const char*>(data_.data()), held_size());
    if (written != held_size() || held_size() != size()) {
        file.cancelWriting();
        return QString();
    }
    if (!file.commit())
        return QString();
    const QFileInfo saved(path);
    if (saved.canonicalPath() != canonical_folder)
        return QString();
    return saved.absoluteFilePath();
}

} // namespace VexaRuntimeQt
