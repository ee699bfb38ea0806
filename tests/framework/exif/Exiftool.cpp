/*
 * Runs the exiftool program and returns its raw output, or parses that output into one JSON object
 * of tags.
 */
#include "Exiftool.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

QByteArray exiftool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TALLYFORM_EXIFTOOL), arguments);
    // A program that cannot start also ends the wait with false, so it fails here as well.
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "exiftool " << arguments.join(' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

QJsonObject exiftoolTags(const QString& path)
{
    const QJsonDocument document = QJsonDocument::fromJson(
        exiftool({ QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-G1"), path }));
    return document.array().first().toObject();
}
