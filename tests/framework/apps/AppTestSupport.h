#pragma once

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// Small helpers of the app tests: app folders on disk and the order in which
// an object's signals arrive.
namespace AppTestSupport {

inline bool writeJson(const QString& path, const QVariantMap& map)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(QJsonDocument(QJsonObject::fromVariantMap(map)).toJson()) > 0;
}

inline QVariantMap readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object().toVariantMap();
}

// A folder under parent holding the given "appinfo.json" and "iteminfo.json"
// (each written only when given); returns the folder's path.
inline QString makeAppFolder(
    const QDir& parent, const QString& name, const QVariantMap* appInfo, const QVariantMap* itemInfo)
{
    parent.mkpath(name);
    const QDir folder(parent.filePath(name));
    if (appInfo)
        writeJson(folder.filePath(QStringLiteral("appinfo.json")), *appInfo);
    if (itemInfo)
        writeJson(folder.filePath(QStringLiteral("iteminfo.json")), *itemInfo);
    return folder.path();
}

// Records the names of an object's own signals in the order they arrive.
class SignalRecorder : public QObject
{
public:
    explicit SignalRecorder(QObject* target)
    {
        const QMetaObject* meta = target->metaObject();
        const int offset = QObject::staticMetaObject.methodCount();
        for (int i = offset; i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() != QMetaMethod::Signal)
                continue;
            m_names.insert(i, QString::fromLatin1(meta->method(i).name()));
            // Slot indices past QObject's own reach qt_metacall below.
            QMetaObject::connect(target, i, this, offset + i, Qt::DirectConnection);
        }
    }

    QStringList names() const { return m_received; }
    void clear() { m_received.clear(); }

    int qt_metacall(QMetaObject::Call call, int id, void** arguments) override
    {
        id = QObject::qt_metacall(call, id, arguments);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        m_received.append(m_names.value(id));
        return -1;
    }

private:
    QHash<int, QString> m_names;
    QStringList m_received;
};

} // namespace AppTestSupport
