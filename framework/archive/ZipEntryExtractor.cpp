#include "ZipEntryExtractor.h"

#include "ZipEntryRecord.h"
#include "ZipExtractionBudget.h"
#include "ZipOutputFile.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>

namespace {

using Outcome = ZipEntryExtractor::Outcome;
using Stage = ZipEntryExtractor::Stage;

Outcome failure(Stage stage, int code = 0)
{
    Outcome outcome;
    outcome.stage = stage;
    outcome.code = code;
    return outcome;
}

// Closes the entry and compares the CRC-32 of what was read with the record's.
// minizip compares it too, but only when it knows the entry's true size,
// which it misreads for zip64 entries.
Outcome closeEntry(void* handle, const ZipEntryRecord& record, uLong crc)
{
    const int code = unzCloseCurrentFile(handle);
    if (code == UNZ_CRCERROR || crc != record.crc)
        return failure(Stage::Crc, UNZ_CRCERROR);
    return Outcome();
}

// Opens the current entry and reads its record; an entry larger than limit is
// refused before any of it is read. On failure the entry is closed again.
Outcome openEntry(void* handle, qint64 limit, ZipEntryRecord* record)
{
    int code = unzOpenCurrentFile(handle);
    if (code != UNZ_OK)
        return failure(Stage::OpenEntry, code);

    *record = ZipEntryRecord::current(handle, &code);
    if (code != UNZ_OK) {
        unzCloseCurrentFile(handle);
        return failure(Stage::EntryInfo, code);
    }
    if (record->uncompressedSize > quint64(limit)) {
        unzCloseCurrentFile(handle);
        return failure(Stage::TooLarge);
    }
    return Outcome();
}

} // namespace

ZipEntryExtractor::ZipEntryExtractor(void* handle, qint64 maximumSize)
    : m_handle(handle)
    , m_maximumSize(maximumSize)
{ }

ZipEntryExtractor::Outcome ZipEntryExtractor::extractCurrent(
    const QString& outputPath, const Progress& progress, ZipExtractionBudget* budget) const
{
    ZipEntryRecord record;
    const qint64 limit = budget ? std::min(m_maximumSize, budget->remaining()) : m_maximumSize;
    Outcome opened = openEntry(m_handle, limit, &record);
    if (!opened.ok()) {
        if (budget && opened.stage == Stage::TooLarge && record.uncompressedSize <= quint64(m_maximumSize)) {
            opened.stage = Stage::TotalTooLarge;
            budget->markExceeded();
        }
        return opened;
    }

    ZipOutputFile output(outputPath);
    if (!output.open()) {
        unzCloseCurrentFile(m_handle);
        return failure(Stage::OpenOutput);
    }
    // On any return before the commit the unfinished file goes with output,
    // and the target keeps what it held.
    char buffer[chunkSize];
    qint64 written = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        const int count = unzReadCurrentFile(m_handle, buffer, chunkSize);
        if (count < 0) {
            unzCloseCurrentFile(m_handle);
            return failure(Stage::Read, count);
        }
        if (count == 0)
            break;
        if (written + count > m_maximumSize) {
            unzCloseCurrentFile(m_handle);
            return failure(Stage::TooLarge);
        }
        if (budget && !budget->take(count)) {
            unzCloseCurrentFile(m_handle);
            return failure(Stage::TotalTooLarge);
        }
        if (progress && record.uncompressedSize > 0)
            progress(100.0 * double(written) / double(record.uncompressedSize));
        if (!output.write(buffer, count)) {
            unzCloseCurrentFile(m_handle);
            return failure(Stage::Write);
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), uInt(count));
        written += count;
    }
    if (quint64(written) != record.uncompressedSize) {
        unzCloseCurrentFile(m_handle);
        return failure(Stage::Read, UNZ_BADZIPFILE);
    }

    const Outcome closed = closeEntry(m_handle, record, crc);
    if (!closed.ok())
        return closed;
    // The times are set on the complete file before it is put in place.
    if (!output.commit(record.dateTime()))
        return failure(Stage::Write);
    if (budget)
        budget->addWrittenFile(outputPath);
    if (progress)
        progress(100.0);
    return Outcome();
}

ZipEntryExtractor::Outcome ZipEntryExtractor::readCurrent(QByteArray* bytes) const
{
    bytes->clear();
    ZipEntryRecord record;
    const Outcome opened = openEntry(m_handle, std::min(m_maximumSize, maximumInMemorySize), &record);
    if (!opened.ok())
        return opened;

    QByteArray content(int(record.uncompressedSize), Qt::Uninitialized);
    const int count = content.isEmpty() ? 0 : unzReadCurrentFile(m_handle, content.data(), unsigned(content.size()));
    if (count < 0) {
        unzCloseCurrentFile(m_handle);
        return failure(Stage::Read, count);
    }
    // minizip checks the CRC-32 only once the declared size was read, so a
    // stream that ends early has to be caught here.
    if (count != content.size()) {
        unzCloseCurrentFile(m_handle);
        return failure(Stage::Read, UNZ_BADZIPFILE);
    }
    const uLong crc
        = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size()));
    const Outcome closed = closeEntry(m_handle, record, crc);
    if (!closed.ok())
        return closed;
    *bytes = content;
    return Outcome();
}

int ZipEntryExtractor::resultCode(const Outcome& outcome)
{
    switch (outcome.stage) {
    case Stage::Done:
        return UNZ_OK;
    case Stage::OpenEntry:
    case Stage::EntryInfo:
    case Stage::Read:
        return outcome.code;
    case Stage::Crc:
        return UNZ_CRCERROR;
    case Stage::TooLarge:
    case Stage::TotalTooLarge:
        return UNZ_BADZIPFILE;
    case Stage::OpenOutput:
    case Stage::Write:
        return UNZ_ERRNO;
    }
    return UNZ_INTERNALERROR;
}
