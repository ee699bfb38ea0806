/*
 * Turns a JSON file into a variant map; malformed text gives a null document, which is no object,
 * and so ends as the same empty map as a missing file.
 */
#include "AppInfoFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

QVariantMap AppInfoFile::read(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object().toVariantMap() : QVariantMap();
}
