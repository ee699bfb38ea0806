#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One NMEA 0183 sentence split into talker, type and data fields, with its
// checksum checked on the raw bytes.
struct NmeaSentence
{
    QString talker;
    QString type;
    QStringList fields;
    bool checksumValid = false;

    // False for a line that is no sentence: fewer than 3 fields, a first
    // field not of the form "$xx…", or a last field without exactly one "*".
    static bool parse(const QByteArray& line, NmeaSentence* sentence);
    static bool isChecksumValid(const QByteArray& line);
};
