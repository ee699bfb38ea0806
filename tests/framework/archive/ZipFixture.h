#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Test archives written by Python's zipfile module, so the reader is checked
// against an independent writer. Entry names are stored exactly as given.
struct ZipFixtureEntry
{
    QString name;
    QByteArray data;
    bool stored = false; // stored instead of deflated
    QDateTime date = QDateTime(QDate(2017, 3, 31), QTime(13, 45, 10));
};

class ZipFixture
{
public:
    // Writes the archive; fails the current test and returns false on error.
    static bool write(const QString& path, const QList<ZipFixtureEntry>& entries);

    // Replaces the first occurrence of a byte run in a file, to damage an
    // archive on purpose.
    static bool patch(const QString& path, const QByteArray& from, const QByteArray& to);

    // Puts bytes in front of an archive, as a self-extractor stub does.
    static bool prepend(const QString& path, const QByteArray& stub);

    // A file's bytes, or none when it cannot be read.
    static QByteArray read(const QString& path);
};
