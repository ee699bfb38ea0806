#pragma once

#include "base/VelkitObject.h"

#include <QDir>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

class File;
class FileInfo;
class Settings;

// One folder of the file system or of the resources, for QML: listing,
// creating, copying, renaming and removing entries, and whole-file reads and
// writes. A folder whose path could not be resolved (an undefined path
// variable) has no path: it lists nothing and refuses every write or removal,
// rather than standing for the working folder or the file-system root.
class FileFolder : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY pathChanged)
    Q_PROPERTY(bool exists READ exists NOTIFY existsChanged)
    Q_PROPERTY(QString folderName READ folderName NOTIFY pathChanged)
    Q_PROPERTY(qint64 size READ size NOTIFY sizeChanged)

public:
    // The system's temporary folder.
    explicit FileFolder(QObject* parent = nullptr);
    explicit FileFolder(const QString& path, QObject* parent = nullptr);
    explicit FileFolder(const QUrl& url, QObject* parent = nullptr);
    // Taken as it is, without expansion.
    explicit FileFolder(const QDir& folder, QObject* parent = nullptr);

    QString path() const { return m_path; }
    void setPath(const QString& path);
    QUrl url() const;
    void setUrl(const QUrl& url);
    bool exists() const;
    QString folderName() const;
    qint64 size();

    // Set by the code that hands the folder out; QML cannot change them.
    bool isConstant() const { return m_constant; }
    void setConstant(bool constant) { m_constant = constant; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }

    Q_INVOKABLE bool cdUp();
    Q_INVOKABLE bool cd(const QString& path);
    Q_INVOKABLE QStringList fileNames(const QVariant& nameFilter = QStringLiteral("*"), bool subFolders = false) const;
    Q_INVOKABLE QStringList folderNames(
        const QVariant& nameFilter = QStringLiteral("*"), bool subFolders = false) const;
    Q_INVOKABLE bool makeFolder();
    Q_INVOKABLE bool removeFolder();
    Q_INVOKABLE bool removeFolder(const QString& folderName, bool recursive = false);
    Q_INVOKABLE bool makePath(const QString& path);
    Q_INVOKABLE bool removePath(const QString& path);
    Q_INVOKABLE QString filePath(const QString& fileName) const;
    Q_INVOKABLE QString relativeFilePath(const QString& fileName) const;
    Q_INVOKABLE QUrl fileUrl(const QString& fileName) const;
    Q_INVOKABLE bool fileExists(const QString& fileName) const;
    Q_INVOKABLE bool removeFile(const QString& fileName);
    Q_INVOKABLE bool renameFile(const QString& oldFileName, const QString& newFileName);
    Q_INVOKABLE bool copyFile(const QString& fileName, const QString& filePath);
    Q_INVOKABLE File* file(const QString& fileName) const;
    Q_INVOKABLE FileInfo* fileInfo(const QString& fileName) const;
    Q_INVOKABLE FileFolder* folder(const QString& folderName) const;
    Q_INVOKABLE QVariant readFile(const QString& fileName, const QVariantMap& options = QVariantMap()) const;
    Q_INVOKABLE bool writeFile(
        const QString& fileName, const QVariant& content, const QVariantMap& options = QVariantMap());
    Q_INVOKABLE QVariantMap readJsonFile(const QString& fileName) const;
    Q_INVOKABLE bool writeJsonFile(const QString& fileName, const QVariantMap& json);
    Q_INVOKABLE QString readTextFile(const QString& fileName) const;
    Q_INVOKABLE bool writeTextFile(const QString& fileName, const QString& text);
    Q_INVOKABLE Settings* settingsFile(const QString& fileName) const;
    Q_INVOKABLE void refresh();

    // Copies a file, or a folder with everything in it; never over an
    // existing file, never following a link to a folder, never into itself.
    static bool copyFolder(const QString& source, const QString& target);

    // Makes the information object that fileInfo() hands out, owned by the
    // script. The information type stands above the folder (its folder
    // property hands out a folder), so whoever registers both types tells
    // the folder how to make one; until then fileInfo() gives null.
    using FileInfoFactory = FileInfo* (*)(const QString& filePath);
    static void setFileInfoFactory(FileInfoFactory factory);

signals:
    void pathChanged();
    void existsChanged();
    void sizeChanged();

private slots:
    void onPathChanged();

private:
    void connectSignals();
    void assignPath(const QString& resolvedPath);
    bool hasPath() const { return !m_path.isEmpty(); }
    QDir dir() const { return QDir(m_path); }
    bool refuseChange(const char* function) const;
    bool refuseMove(const char* function) const;
    QStringList listNames(const QVariant& nameFilter, bool subFolders, bool withFiles) const;

    // Absolute and cleaned, or empty when there is no path.
    QString m_path;
    bool m_constant = false;
    bool m_readOnly = false;
    qint64 m_size = -1;
};
