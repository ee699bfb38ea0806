#pragma once

#include "core/Object.h"

#include <QByteArray>
#include <QString>

class QIODevice;

namespace VexaRuntimeQt {

class Geodatabase_attachment_impl;

// One attachment of a geodatabase feature: name, content type and bytes.
// Owns its implementation as its Qt child.
class GeodatabaseAttachment : public Object
{
    Q_OBJECT

public:
    // Reads every byte of the device (opened read-only when needed, closed
    // after); a device that cannot be read gives no data, name or type.
    GeodatabaseAttachment(QIODevice* data, const QString& name, const QString& contentType, QObject* parent = nullptr);
    explicit GeodatabaseAttachment(QObject* parent = nullptr);
    // Takes the implementation (made without parent) as its child.
    GeodatabaseAttachment(Geodatabase_attachment_impl* impl, QObject* parent);
    ~GeodatabaseAttachment() override;

    qint64 attachmentId() const;
    QString name() const;
    void setName(const QString& name);
    QString contentType() const;
    void setContentType(const QString& contentType);
    int size() const;
    bool isDataLocal() const;
    // A copy of the bytes.
    QByteArray data() const;
    // Writes <folder>/<name()> (only the name's last path component, never
    // "." or "..", never outside the folder) through a temporary file
    // renamed over the target, and returns its absolute path; an empty text
    // when nothing was written, also for an existing file without overwrite.
    QString saveToFile(const QString& folder, bool overwrite);

    // For the API's other packages.
    Geodatabase_attachment_impl* get_impl() const { return m_impl; }

private:
    Geodatabase_attachment_impl* m_impl;
};

} // namespace VexaRuntimeQt
