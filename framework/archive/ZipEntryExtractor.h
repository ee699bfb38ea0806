#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <functional>

class ZipExtractionBudget;

// Extracts the current entry of an open minizip archive, to a file or into
// memory. Entries come from outside, so the declared and the actual size are
// capped, the CRC-32 is checked when the entry is closed, and a file is put
// in place (ZipOutputFile) only once it is complete and its CRC-32 checked,
// so a failure or a kill leaves the old file or the new one, never a cut
// one. The file is not flushed to disk: the caller syncs once when its whole
// extraction is done (ZipOutputFile::syncFileSystem).
class ZipEntryExtractor
{
public:
    // Where an extraction stopped; the callers word their own log lines.
    enum class Stage {
        Done,
        OpenEntry,
        EntryInfo,
        TooLarge,
        TotalTooLarge, // the extraction's budget is spent
        OpenOutput,
        Read,
        Write,
        Crc,
    };

    struct Outcome
    {
        Stage stage = Stage::Done;
        int code = 0; // minizip's result for the entry stages, else 0
        bool ok() const { return stage == Stage::Done; }
    };

    // Called with the share written so far before each chunk, then with 100.
    using Progress = std::function<void(double percent)>;

    static constexpr int chunkSize = 4096;
    // Default cap of one extracted entry, and of one entry read into memory.
    static constexpr qint64 defaultMaximumSize = Q_INT64_C(4) * 1024 * 1024 * 1024;
    static constexpr qint64 maximumInMemorySize = Q_INT64_C(64) * 1024 * 1024;

    ZipEntryExtractor(void* handle, qint64 maximumSize);

    // Writes the entry to outputPath (replacing it), giving the file the
    // entry's date as access and modification time. With a budget, every byte
    // written counts against it.
    Outcome extractCurrent(
        const QString& outputPath, const Progress& progress = Progress(), ZipExtractionBudget* budget = nullptr) const;

    // The entry's whole content, capped at maximumInMemorySize as well.
    Outcome readCurrent(QByteArray* bytes) const;

    // minizip's result code that fits a stage, for the error signals.
    static int resultCode(const Outcome& outcome);

private:
    void* m_handle;
    qint64 m_maximumSize;
};
