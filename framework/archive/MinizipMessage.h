#pragma once

#include <QByteArray>
#include <QString>

// A minizip status code put into a log message's printf format.
inline QByteArray minizipMessage(const char* format, int code)
{
    return QString::asprintf(format, code).toLocal8Bit();
}
