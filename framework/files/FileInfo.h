#pragma once

#include "FileFolder.h"
#include "base/VelkitObject.h"

#include <QDateTime>
#include <QFileDevice>
#include <QFileInfo>
#include <QJSValue>
#include <QPointer>
#include <QUrl>

// A read-mostly view of one file's metadata. Subclasses that keep data of
// their own about the file (EXIF) override setFilePath and setUrl to reload
// it, and point the information at a path with pointAt.
class FileInfo : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QString filePath READ filePath WRITE setFilePath NOTIFY filePathChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY filePathChanged)
    Q_PROPERTY(bool exists READ exists NOTIFY filePathChanged)
    Q_PROPERTY(qint64 size READ size NOTIFY filePathChanged)
    Q_PROPERTY(QString path READ path NOTIFY filePathChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY filePathChanged)
    Q_PROPERTY(QString baseName READ baseName NOTIFY filePathChanged)
    Q_PROPERTY(QString suffix READ suffix NOTIFY filePathChanged)
    Q_PROPERTY(QDateTime created READ created NOTIFY filePathChanged)
    Q_PROPERTY(QDateTime lastModified READ lastModified NOTIFY filePathChanged)
    Q_PROPERTY(bool isFile READ isFile NOTIFY filePathChanged)
    Q_PROPERTY(bool isFolder READ isFolder NOTIFY filePathChanged)
    Q_PROPERTY(bool isReadable READ isReadable NOTIFY filePathChanged)
    Q_PROPERTY(bool isWritable READ isWritable NOTIFY filePathChanged)
    Q_PROPERTY(bool isNativePath READ isNativePath NOTIFY filePathChanged)
    Q_PROPERTY(bool isSymLink READ isSymLink NOTIFY filePathChanged)
    Q_PROPERTY(QString symLinkTarget READ symLinkTarget NOTIFY filePathChanged)
    Q_PROPERTY(FileFolder* folder READ folder NOTIFY filePathChanged)
    Q_PROPERTY(Permissions permissions READ permissions WRITE writePermissions NOTIFY permissionsChanged)

public:
    // The file system's own values.
    enum Permission {
        ReadOwner = QFileDevice::ReadOwner,
        WriteOwner = QFileDevice::WriteOwner,
        ExeOwner = QFileDevice::ExeOwner,
        ReadUser = QFileDevice::ReadUser,
        WriteUser = QFileDevice::WriteUser,
        ExeUser = QFileDevice::ExeUser,
        ReadGroup = QFileDevice::ReadGroup,
        WriteGroup = QFileDevice::WriteGroup,
        ExeGroup = QFileDevice::ExeGroup,
        ReadOther = QFileDevice::ReadOther,
        WriteOther = QFileDevice::WriteOther,
        ExeOther = QFileDevice::ExeOther,
    };
    Q_DECLARE_FLAGS(Permissions, Permission)
    Q_FLAG(Permissions)

    explicit FileInfo(QObject* parent = nullptr);
    explicit FileInfo(const QString& path, QObject* parent = nullptr);
    explicit FileInfo(const QUrl& url, QObject* parent = nullptr);

    QString filePath() const { return m_info.filePath(); }
    virtual void setFilePath(const QString& path);
    QUrl url() const;
    virtual void setUrl(const QUrl& url);

    bool exists() const { return m_info.exists(); }
    qint64 size() const { return m_info.size(); }
    QString path() const { return m_info.path(); }
    QString fileName() const { return m_info.fileName(); }
    QString baseName() const { return m_info.baseName(); }
    QString suffix() const { return m_info.suffix(); }
    QDateTime created() const;
    QDateTime lastModified() const { return m_info.lastModified(); }
    bool isFile() const { return m_info.isFile(); }
    bool isFolder() const { return m_info.isDir(); }
    bool isReadable() const { return m_info.isReadable(); }
    bool isWritable() const { return m_info.isWritable(); }
    bool isNativePath() const { return m_info.isNativePath(); }
    bool isSymLink() const { return m_info.isSymLink(); }
    QString symLinkTarget() const { return m_info.symLinkTarget(); }
    FileFolder* folder();
    Permissions permissions() const;

    Q_INVOKABLE void refresh();
    Q_INVOKABLE bool setPermissions(FileInfo::Permissions permission);
    Q_INVOKABLE bool hasExtendedProperty(const QString& name) const;
    Q_INVOKABLE QJSValue getExtendedProperty(const QString& name) const;
    Q_INVOKABLE bool setExtendedProperty(const QString& name, const QJSValue& value);

signals:
    void filePathChanged();
    void permissionsChanged();

protected:
    // Points the information (and an existing folder object) at an already
    // expanded path, without signals.
    void pointAt(const QString& resolvedPath);
    const QFileInfo& info() const { return m_info; }

private:
    void writePermissions(Permissions permission) { setPermissions(permission); }

    QFileInfo m_info;
    QPointer<FileFolder> m_folder;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(FileInfo::Permissions)
