#pragma once

#include "core/Object_impl.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

namespace Vexa_runtimecore::Geodatabase {
class Attachment;
} // namespace Vexa_runtimecore::Geodatabase

namespace VexaRuntimeQt {

// One attachment of a geodatabase feature: the engine's record (id, name,
// content type, size, where its stored bytes are) and the bytes this object
// holds.
class Geodatabase_attachment_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Geodatabase_attachment_impl(QObject* parent = nullptr);
    // Keeps a copy of the record; the bytes are its own, or read from where
    // it is stored.
    Geodatabase_attachment_impl(const Vexa_runtimecore::Geodatabase::Attachment& attachment, QObject* parent);
    // Every byte of the device (opened read-only when it is not open, and
    // closed after); a device that cannot be opened or fails while read
    // gives no data, name or content type.
    Geodatabase_attachment_impl(QIODevice* device, const QString& name, const QString& content_type, QObject* parent);
    ~Geodatabase_attachment_impl() override;

    // A view of the held bytes, valid while this object lives.
    QByteArray data() const;
    QByteArray data_copy() const;
    QString name() const;
    void set_name(const QString& name);
    QString content_type() const;
    void set_content_type(const QString& content_type);
    int size() const;
    qint64 attachment_id() const;
    // The bytes are held here or can be read from storage.
    bool is_data_local() const;
    const Vexa_runtimecore::Geodatabase::Attachment& engine_attachment() const { return *attachment_; }

    // Writes the bytes to the file named by the name's last path component
    // inside the folder, through a temporary file renamed over the target:
    // the absolute path of the file, or an empty text when nothing was
    // written ("." and ".." and empty names, a target outside the folder, an
    // existing file without overwrite, a short write).
    QString save_to_file(const QString& folder, bool overwrite) const;

private:
    void set_bytes(std::vector<std::uint8_t> bytes);
    int held_size() const;

    std::unique_ptr<Vexa_runtimecore::Geodatabase::Attachment> attachment_;
    std::vector<std::uint8_t> data_;
};

} // namespace VexaRuntimeQt
