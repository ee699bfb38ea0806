#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// GEOS's answers to spatial queries of local tables (geos_relations.py):
// the cases are its input lines ("row|<table>|<id>|<WKT>", "query|<n>|<WKT>"),
// the answer maps "<n>|<table>|<relation>" to the ids, comma separated and
// ascending. A failure of the oracle fails the test and answers nothing.
namespace geodatabase_test {

inline QMap<QString, QString> geos_answers(const QString& cases)
{
    QMap<QString, QString> answers;
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(QStringLiteral("cases.txt")));
    if (!file.open(QIODevice::WriteOnly) || file.write(cases.toUtf8()) < 0) {
        ADD_FAILURE() << "the oracle's cases cannot be written";
        return answers;
    }
    file.close();
    QProcess python;
    python.start(QStringLiteral(PYTHON3_TOOL), { QStringLiteral(GEOS_RELATIONS_SCRIPT), file.fileName() });
    if (!python.waitForFinished(120000) || python.exitCode() != 0) {
        ADD_FAILURE() << "the GEOS oracle failed: " << python.readAllStandardError().toStdString();
        return answers;
    }
    for (const QString& line : QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const int last = line.lastIndexOf(QLatin1Char('|'));
        answers.insert(line.left(last), line.mid(last + 1));
    }
    return answers;
}

} // namespace geodatabase_test
