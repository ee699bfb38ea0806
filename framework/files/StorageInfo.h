#pragma once

#include "base/VelkitObject.h"

#include <QPointer>
#include <QQmlListProperty>
#include <QStorageInfo>
#include <QUrl>

class FileFolder;

// One mounted storage volume for QML: its sizes, file system, device and
// flags, and the list of every mounted volume. A new object describes the
// system's root volume; setting a path selects the volume that holds it.
class StorageInfo : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY pathChanged)
    Q_PROPERTY(FileFolder* folder READ folder NOTIFY pathChanged)
    Q_PROPERTY(qint64 bytesAvailable READ bytesAvailable NOTIFY pathChanged)
    Q_PROPERTY(qint64 bytesFree READ bytesFree NOTIFY pathChanged)
    Q_PROPERTY(qint64 bytesTotal READ bytesTotal NOTIFY pathChanged)
    Q_PROPERTY(QString device READ device NOTIFY pathChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY pathChanged)
    Q_PROPERTY(QString fileSystemType READ fileSystemType NOTIFY pathChanged)
    Q_PROPERTY(bool isReadOnly READ isReadOnly NOTIFY pathChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY pathChanged)
    Q_PROPERTY(bool isRoot READ isRoot NOTIFY pathChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY pathChanged)
    Q_PROPERTY(QString name READ name NOTIFY pathChanged)
    Q_PROPERTY(QQmlListProperty<StorageInfo> mountedVolumes READ mountedVolumes NOTIFY mountedVolumesChanged)

public:
    explicit StorageInfo(QObject* parent = nullptr);
    StorageInfo(const QStorageInfo& volume, QObject* parent);

    QString path() const { return m_volume.rootPath(); }
    void setPath(const QString& path);
    QUrl url() const;
    void setUrl(const QUrl& url);
    // Made on first read, with this object as its parent.
    FileFolder* folder();
    qint64 bytesAvailable() const { return m_volume.bytesAvailable(); }
    qint64 bytesFree() const { return m_volume.bytesFree(); }
    qint64 bytesTotal() const { return m_volume.bytesTotal(); }
    QString device() const { return QString::fromUtf8(m_volume.device()); }
    QString displayName() const { return m_volume.displayName(); }
    QString fileSystemType() const { return QString::fromUtf8(m_volume.fileSystemType()); }
    bool isReadOnly() const { return m_volume.isReadOnly(); }
    bool isReady() const { return m_volume.isReady(); }
    bool isRoot() const { return m_volume.isRoot(); }
    bool isValid() const { return m_volume.isValid(); }
    QString name() const { return m_volume.name(); }
    // Reads the system's volumes afresh on every read; each element is a new
    // object owned by the script engine.
    QQmlListProperty<StorageInfo> mountedVolumes();

    Q_INVOKABLE void refresh();

signals:
    void pathChanged();
    void mountedVolumesChanged();

private:
    static int volumeCount(QQmlListProperty<StorageInfo>* list);
    static StorageInfo* volumeAt(QQmlListProperty<StorageInfo>* list, int index);

    QStorageInfo m_volume;
    QPointer<FileFolder> m_folder;
};
