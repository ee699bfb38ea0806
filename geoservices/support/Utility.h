#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// Reading and writing the provider's small files, and parsing its JSON and
// XML documents with logged diagnostics. Failures show only in the results.
class Utility
{
public:
    Utility() = delete;

    // The first size bytes of the file (all of it for a negative size);
    // empty when the file is missing, cannot be opened or is shorter.
    static QByteArray readFile(const QString& path, int size = -1);
    static bool writeFile(const QString& path, const QByteArray& data);

    static QVariantMap parseJson(const QByteArray& data);
    static QJsonObject parseJsonObject(const QByteArray& data);
    static QDomDocument parseXml(const QByteArray& data);

    static QVariantMap readJsonFile(const QString& path);
    static QJsonObject readJsonObjectFile(const QString& path);
    static bool writeJsonFile(const QString& path, const QJsonObject& object);
};
