#include "support/Utility.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

QByteArray Utility::readFile(const QString& path, int size)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();

    qint64 wanted = size;
    if (wanted < 0)
        wanted = file.size();

    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << Q_FUNC_INFO << "Error opening:" << path;
        return QByteArray();
    }

    QByteArray data = file.read(wanted);
    if (data.size() < wanted) {
        qCritical() << Q_FUNC_INFO << "Error reading:" << path << size;
        return QByteArray();
    }
    return data;
}

bool Utility::writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const qint64 written = file.write(data);
    file.close();
    return written >= data.size();
}

// Shared by both JSON parsers: the object in data, or an empty object with
// the parse diagnostics logged (also for valid JSON that is no object).
static bool parseObject(const QByteArray& data, QJsonObject& object, const char* function)
{
    if (data.isEmpty())
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (document.isObject()) {
        object = document.object();
        return true;
    }
    qDebug() << function << "Error" << error.error << "Offset" << error.offset << error.errorString();
    return false;
}

QVariantMap Utility::parseJson(const QByteArray& data)
{
    QJsonObject object;
    if (!parseObject(data, object, Q_FUNC_INFO))
        return QVariantMap();
    return object.toVariantMap();
}

QJsonObject Utility::parseJsonObject(const QByteArray& data)
{
    QJsonObject object;
    parseObject(data, object, Q_FUNC_INFO);
    return object;
}

QDomDocument Utility::parseXml(const QByteArray& data)
{
    QDomDocument document(QStringLiteral("xml"));
    QString errorText;
    int line = 0;
    int column = 0;
    if (document.setContent(data, &errorText, &line, &column))
        return document;
    qDebug() << Q_FUNC_INFO << errorText << "Line:" << line << "Column:" << column;
    return QDomDocument();
}

QVariantMap Utility::readJsonFile(const QString& path)
{
    return parseJson(readFile(path, -1));
}

QJsonObject Utility::readJsonObjectFile(const QString& path)
{
    return parseJsonObject(readFile(path, -1));
}

bool Utility::writeJsonFile(const QString& path, const QJsonObject& object)
{
    return writeFile(path, QJsonDocument(object).toJson(QJsonDocument::Indented));
}
