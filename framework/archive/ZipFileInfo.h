/*
 * Shows a copied ZipEntryRecord to QML as read-only properties. The getters read m_record, some
 * directly and some by parsing its name, so none of them needs the archive's handle. The record is
 * filled in at construction and does not change afterwards.
 */
#pragma once

#include "ZipEntryRecord.h"
#include "base/VelkitObject.h"

#include <QDateTime>

// A snapshot of one archive entry for QML; it stays valid after its reader
// closes. Made directly in QML it describes no entry.
class ZipFileInfo : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QString filePath READ filePath NOTIFY filePathChanged)
    Q_PROPERTY(qint64 size READ size NOTIFY filePathChanged)
    Q_PROPERTY(qint64 compressedSize READ compressedSize NOTIFY filePathChanged)
    Q_PROPERTY(QString path READ path NOTIFY filePathChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY filePathChanged)
    Q_PROPERTY(QString suffix READ suffix NOTIFY filePathChanged)
    Q_PROPERTY(QDateTime lastModified READ lastModified NOTIFY filePathChanged)
    Q_PROPERTY(quint32 crc READ crc NOTIFY filePathChanged)

public:
    explicit ZipFileInfo(QObject* parent = nullptr);
    explicit ZipFileInfo(const ZipEntryRecord& record, QObject* parent = nullptr);

    // The name as read from the archive, not passed through ZipEntryPath::cleanedName.
    QString filePath() const { return m_record.name; }
    qint64 size() const { return qint64(m_record.uncompressedSize); }
    qint64 compressedSize() const { return qint64(m_record.compressedSize); }
    QString path() const;
    QString fileName() const;
    QString suffix() const;
    QDateTime lastModified() const;
    quint32 crc() const { return m_record.crc; }

signals:
    void filePathChanged();

private:
    ZipEntryRecord m_record;
    // True only when built from a record; otherwise lastModified returns an empty QDateTime
    // without converting the zeroed date fields.
    bool m_describesEntry = false;
};
