/*
 * Recognises an archive without entries by its 22-byte end record: the signature must match, and
 * both entry counts and the directory size must be zero.
 */
#include "ZipEmptyArchive.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr int kRecordSize = 22;

} // namespace

bool ZipEmptyArchive::matches(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray record = file.read(kRecordSize);
    if (record.size() != kRecordSize || !record.startsWith("PK\x05\x06"))
        return false;
    const uchar* p = reinterpret_cast<const uchar*>(record.constData());
    const quint16 entriesOnDisk = qFromLittleEndian<quint16>(p + 8);
    const quint16 entries = qFromLittleEndian<quint16>(p + 10);
    const quint32 directorySize = qFromLittleEndian<quint32>(p + 12);
    const quint16 commentLength = qFromLittleEndian<quint16>(p + 20);
    // The comment must fill the rest exactly: with a 5-byte comment, only a 27-byte file matches.
    return entriesOnDisk == 0 && entries == 0 && directorySize == 0 && file.size() == kRecordSize + commentLength;
}
