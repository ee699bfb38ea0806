#include "FileUtility.h"

#include "base/VelkitLogging.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <atomic>

#include <cerrno>
#include <utime.h>

namespace {

const QString kSettingsGroup = QStringLiteral("Terrix/Runtime/pathVariables");
const QString kHomeName = QStringLiteral("HOME");
const QString kTempName = QStringLiteral("TEMP");
const QString kMaximumReadSizeKey = QStringLiteral("Terrix/Runtime/maximumReadSize");

std::atomic<qint64> maximumReadSizeOverride { 0 };

QByteArray propertyName(const QString& name)
{
    return QByteArrayLiteral("Terrix/Runtime/pathVariables.") + name.toUtf8();
}

// The variable as an application property; a null text when unset there.
QString propertyValue(const QString& name)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return {};
    const QVariant value = app->property(propertyName(name).constData());
    if (!value.isValid() || value.isNull())
        return {};
    return value.toString();
}

QString settingsValue(const QString& name)
{
    QSettings settings;
    settings.beginGroup(kSettingsGroup);
    return settings.value(name).toString().trimmed();
}

QString environmentValue(const QString& name)
{
    return QString::fromUtf8(qgetenv(name.toUtf8().constData()));
}

QString builtInValue(const QString& name)
{
    if (name == kHomeName)
        return QDir::homePath();
    if (name == kTempName)
        return QDir::tempPath();
    return {};
}

} // namespace

QString FileUtility::pathVariable(const QString& name, const QString& defaultValue, bool useFallbacks)
{
    if (name.isEmpty()) {
        qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "Empty name";
        return defaultValue;
    }

    QString value = propertyValue(name);
    if (useFallbacks) {
        if (value.isEmpty())
            value = settingsValue(name);
        if (value.isEmpty())
            value = environmentValue(name);
    }

    if (value.isEmpty()) {
        value = builtInValue(name);
        if (!value.isEmpty()) {
            qCDebug(runtimeUtilityCategory) << Q_FUNC_INFO << "Setting default" << name << "=" << value;
            setPathVariable(name, value);
        }
    }
    return value;
}

void FileUtility::setPathVariable(const QString& name, const QString& value)
{
    if (name.isEmpty()) {
        qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "Empty name, value=" << value;
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "No application object for" << name;
        return;
    }
    app->setProperty(propertyName(name).constData(), value.isEmpty() ? QVariant() : QVariant(value));
}

int FileUtility::pathVariableSource(const QString& name, bool useFallbacks)
{
    if (!propertyValue(name).isNull())
        return SourceApplicationProperty;
    if (useFallbacks) {
        if (!settingsValue(name).isEmpty())
            return SourceSettings;
        if (!environmentValue(name).isEmpty())
            return SourceEnvironment;
    }
    return SourceUndefined;
}

QString FileUtility::resolvedPath(const QString& path, bool useFallbacks)
{
    if (!path.startsWith(QLatin1Char('$')) && !path.startsWith(QLatin1Char('~')))
        return path;

    // A slash anywhere ends the reference; a backslash only when there is no
    // slash at all, so in "$A\b/c" the variable is named "A\b".
    int end = path.indexOf(QLatin1Char('/'));
    if (end < 0)
        end = path.indexOf(QLatin1Char('\\'));
    if (end < 0)
        end = path.size();

    QString name = path.mid(1, end - 1);
    if (name.isEmpty() && path.startsWith(QLatin1Char('~')))
        name = kHomeName;

    if (name.isEmpty()) {
        qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "Path variable name not specified" << path;
        return {};
    }

    // A variable with a value is defined somewhere (a built-in default becomes
    // a property on first use): its source matters only when it is empty.
    const QString value = pathVariable(name, QString(), useFallbacks);
    if (value.isEmpty() && pathVariableSource(name, useFallbacks) == SourceUndefined)
        qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "Nonexistent Path variable" << name;

    // Without a value the rest of the path would stand alone and name a folder
    // below the file-system root; the path is unresolvable instead.
    if (value.isEmpty())
        return {};
    return value + path.mid(end);
}

QString FileUtility::resolvedUrlPath(const QUrl& url, bool useFallbacks)
{
    if (url.scheme() == QLatin1String("qrc"))
        return QLatin1Char(':') + url.path(QUrl::FullyDecoded);
    if (url.isLocalFile())
        return resolvedPath(url.toLocalFile(), useFallbacks);

    const QString path = url.path(QUrl::FullyDecoded);
    if (path.isEmpty())
        return {};
    return resolvedPath(path, useFallbacks);
}

QUrl FileUtility::resolvedUrl(const QString& path, bool useFallbacks)
{
    return pathUrl(resolvedPath(path, useFallbacks));
}

QUrl FileUtility::pathUrl(const QString& path)
{
    const bool isResource = path.startsWith(QLatin1String(":/"));
    if (QFileInfo::exists(path))
        return QFileInfo(path).isNativePath() ? QUrl::fromLocalFile(path) : resourceUrl(path);
    return isResource ? resourceUrl(path) : QUrl::fromLocalFile(path);
}

QUrl FileUtility::resourceUrl(const QString& path)
{
    return QUrl(QStringLiteral("qrc:///") + path.mid(2));
}

QString FileUtility::homePathVariable()
{
    return pathVariable(kHomeName, QString(), true);
}

bool FileUtility::setHomePath(const QString& path)
{
    setPathVariable(kHomeName, path);
    return QFileInfo::exists(path);
}

bool FileUtility::ensureFolder(const QDir& folder)
{
    if (folder.exists())
        return true;
    return QDir().mkpath(folder.absolutePath());
}

bool FileUtility::ensureFolder(const QString& path)
{
    // QDir would read an empty path as the working folder.
    if (path.isEmpty()) {
        qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "No path";
        return false;
    }
    return ensureFolder(QDir(path));
}

qint64 FileUtility::maximumReadSize()
{
    const qint64 override = maximumReadSizeOverride.load();
    if (override > 0)
        return override;
    bool ok = false;
    const qint64 configured = QSettings().value(kMaximumReadSizeKey).toLongLong(&ok);
    return ok && configured > 0 ? configured : defaultMaximumReadSize;
}

void FileUtility::setMaximumReadSize(qint64 bytes)
{
    maximumReadSizeOverride.store(qMax(Q_INT64_C(0), bytes));
}

QByteArray FileUtility::readFile(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return {};
    const qint64 limit = maximumReadSize();
    if (!file.isSequential()) {
        if (file.size() > limit) {
            qCWarning(runtimeUtilityCategory)
                << Q_FUNC_INFO << "File too large:" << path << "Size:" << file.size() << "Limit:" << limit;
            return {};
        }
        return file.readAll();
    }
    // A device without a size (a pipe) is read in chunks up to the limit.
    QByteArray bytes;
    while (!file.atEnd() || file.waitForReadyRead(-1)) {
        const QByteArray chunk = file.read(64 * 1024);
        if (chunk.isEmpty())
            break;
        if (bytes.size() + chunk.size() > limit) {
            qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "File too large:" << path << "Limit:" << limit;
            return {};
        }
        bytes += chunk;
    }
    return bytes;
}

bool FileUtility::writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // In a folder that takes no new files, an existing file is still
    // replaced in place, as before.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "Unable to open:" << path << file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "Unable to write:" << path << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qCWarning(runtimeUtilityCategory) << Q_FUNC_INFO << "Unable to save:" << path << file.errorString();
        return false;
    }
    return true;
}

QString FileUtility::readTextFile(const QString& path)
{
    return QString::fromUtf8(readFile(path));
}

bool FileUtility::writeTextFile(const QString& path, const QString& text)
{
    return writeFile(path, text.toUtf8());
}

bool FileUtility::setDateTime(const QString& path, const QDateTime& accessTime, const QDateTime& modificationTime)
{
    struct utimbuf times;
    times.actime = time_t(accessTime.toSecsSinceEpoch());
    times.modtime = time_t(modificationTime.toSecsSinceEpoch());
    if (::utime(path.toLocal8Bit().constData(), &times) != 0) {
        qCWarning(runtimeUtilityCategory)
            << Q_FUNC_INFO << "error:" << errno << "file:" << path << "times:" << accessTime << modificationTime;
        return false;
    }
    return true;
}

bool FileUtility::setHidden(const QString& path, bool hidden)
{
    // These file systems keep no hidden attribute: a leading dot in the name
    // hides a file, and that is not ours to change. Only the side files and
    // caches the framework keeps for itself are hidden, so a file that exists
    // is left as it is and the request counts as done.
    Q_UNUSED(hidden)
    return QFileInfo::exists(path);
}
