#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QStringList>

// exiftool, an independent EXIF implementation, run on test files.

// Its standard output; a test failure when it does not finish cleanly.
QByteArray exiftool(const QStringList& arguments);
// Every tag exiftool finds, keyed "group:name", values as numbers (-n).
QJsonObject exiftoolTags(const QString& path);
