/*
 * Walks a zip archive with minizip and writes its entries below one folder. open() leaves either a
 * minizip handle or the empty-archive flag, and fileNames() and extractAll() accept both states.
 * Both loop with gotoFirstFile() and gotoNextFile(), which move the handle's single current entry;
 * currentRecord() and extractCurrentFile() work on whichever entry that is. One budget is shared
 * by all entries of an extraction, so their total is limited as well as each size.
 */
#include "UnZipFile.h"

#include "MinizipMessage.h"
#include "ZipArchiveInput.h"
#include "ZipEmptyArchive.h"
#include "ZipEntryExtractor.h"
#include "ZipEntryPath.h"
#include "ZipEntryRecord.h"
#include "ZipExtractionBudget.h"
#include "ZipOutputFile.h"
#include "ZipOutputFolder.h"
#include "base/VelkitLogging.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <unzip.h>

UnZipFile::UnZipFile(QObject* parent)
    : QObject(parent)
    , m_maximumEntrySize(ZipEntryExtractor::defaultMaximumSize)
    , m_maximumTotalSize(ZipExtractionBudget::defaultMaximumTotalSize)
{ }

UnZipFile::~UnZipFile()
{
    close();
}

bool UnZipFile::open(const QString& path)
{
    // Reopening releases the earlier handle and clears the empty-archive flag.
    close();
    m_handle = ZipArchiveInput::open(path);
    m_archiveSize = QFileInfo(path).size();
    // Tested only when minizip gave no handle, so the handle and the flag are never both set.
    m_emptyArchive = !m_handle && ZipEmptyArchive::matches(path);
    return m_handle != nullptr || m_emptyArchive;
}

void UnZipFile::close()
{
    // Cleared before the handle test, because an empty archive has no handle to close. Repeated
    // calls do nothing more.
    m_emptyArchive = false;
    if (!m_handle)
        return;
    unzClose(m_handle);
    m_handle = nullptr;
}

int UnZipFile::gotoFirstFile()
{
    unz_global_info64 globalInfo;
    // An empty archive has no handle and skips this call. globalInfo then stays unset, and the
    // handle test further down keeps it from being read.
    int code = m_handle ? unzGetGlobalInfo64(m_handle, &globalInfo) : UNZ_OK;
    if (code != UNZ_OK) {
        qDebug().noquote() << Q_FUNC_INFO
                           << minizipMessage("UnZipFile:Error %d with zipfile in unzGetGlobalInfo \n", code);
        return code;
    }
    // minizip reads a first entry even when the directory counts none: behind
    // a self-extractor stub that read lands on the end record and fails.
    code = m_handle && globalInfo.number_entry > 0 ? unzGoToFirstFile(m_handle) : UNZ_END_OF_LIST_OF_FILE;
    if (code != UNZ_OK)
        qDebug().noquote() << Q_FUNC_INFO
                           << minizipMessage("UnZipFile::Error %d with zipfile in unzGoToFirstFile \n", code);
    return code;
}

int UnZipFile::gotoNextFile()
{
    const int code = unzGoToNextFile(m_handle);
    // Reaching the end is how each full walk finishes, so it is not logged as an error.
    if (code != UNZ_OK && code != UNZ_END_OF_LIST_OF_FILE)
        qCritical().noquote() << Q_FUNC_INFO
                              << minizipMessage("UnZipFile::Error %d with zipfile in unzGoToNextFile \n", code);
    return code;
}

ZipEntryRecord UnZipFile::currentRecord() const
{
    int code = UNZ_OK;
    ZipEntryRecord record = ZipEntryRecord::current(m_handle, &code);
    if (code != UNZ_OK)
        qDebug().noquote() << Q_FUNC_INFO
                           << minizipMessage("UnZipFile::Error %d with zipfile in unzGetCurrentFileInfo \n", code);
    return record;
}

QStringList UnZipFile::fileNames()
{
    QStringList names;
    if (!m_handle && !m_emptyArchive)
        return names;
    // A read error ends the loop just as the end of the list does, so the names of a damaged
    // archive may be incomplete.
    for (int code = gotoFirstFile(); code == UNZ_OK; code = gotoNextFile())
        names.append(currentRecord().name);
    return names;
}

// A failed entry is noted and the walk goes on; only an exceeded budget stops it early.
bool UnZipFile::extractAll(const QString& folder)
{
    if (!m_handle && !m_emptyArchive)
        return false;
    ZipOutputFolder output;
    if (!output.make(folder)) {
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractAll:Unable to create path:" << output.path();
        return false;
    }
    const QString& outputFolder = output.path();

    ZipExtractionBudget budget(m_archiveSize, m_maximumTotalSize);
    QStringList failed;
    int code = gotoFirstFile();
    for (; code == UNZ_OK; code = gotoNextFile()) {
        const ZipEntryRecord record = currentRecord();
        const QString name = ZipEntryPath::cleanedName(record.name);
        // Nothing is left of the name to create, so the entry is passed over without counting as a
        // failure.
        if (name.isEmpty())
            continue;
        const QString outputFilePath = output.targetPath(name);
        // For a folder entry this is all the work there is; no content is extracted for it below.
        const ZipOutputFolder::Target target = output.prepare(name, record.isFolder());
        // The raw name is recorded, not the cleaned one, so the log shows what the archive really
        // held.
        if (target == ZipOutputFolder::Target::Outside) {
            qWarning() << Q_FUNC_INFO << "skipped:" << record.name;
            failed.append(record.name);
            continue;
        }
        if (target == ZipOutputFolder::Target::NoFolder) {
            qCritical() << Q_FUNC_INFO << "UnZipFile::extractAll:Unable to create path for:" << outputFilePath;
            failed.append(record.name);
            continue;
        }
        if (!record.isFolder() && !extractCurrentFile(outputFilePath, &budget))
            failed.append(record.name);
        // Looked at after each extraction, since the entry that breaks the budget only reports a
        // failure like any other. Unlike other failures, this one also takes back the files
        // already written.
        if (budget.exceeded()) {
            qCritical() << Q_FUNC_INFO << "UnZipFile::extractAll:Stopped, removing what was written";
            budget.removeWrittenFiles();
            return false;
        }
    }
    if (code != UNZ_END_OF_LIST_OF_FILE)
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractAll:Damaged archive, error" << code;
    if (!failed.isEmpty())
        qWarning() << Q_FUNC_INFO << "Entries not extracted:" << failed;
    // Every file written is made durable at once, not one by one.
    const bool synced = ZipOutputFile::syncFileSystem(outputFolder);
    if (!synced)
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractAll:Not saved to disk:" << outputFolder;
    // With three entries and a CRC error in one, the other two stay on disk and the result is
    // still false. A walk cut short by a damaged directory is false too, even if no entry failed.
    return code == UNZ_END_OF_LIST_OF_FILE && failed.isEmpty() && synced;
}

bool UnZipFile::extractCurrentFile(const QString& outputFilePath, ZipExtractionBudget* budget)
{
    if (!m_handle)
        return false;
    // Read here for the messages below; the extractor reads its own copy of the record.
    const ZipEntryRecord record = currentRecord();
    // A line per entry: in its category, so it costs nothing while debug output is off.
    qCDebug(velkitFileCategory) << Q_FUNC_INFO << "UnZipFile::extractCurrentFile:Extracting:" << record.name << " to "
                                << outputFilePath << "Buffer size:" << ZipEntryExtractor::chunkSize;
    // The empty braces stand for no progress callback. The entry limit applies to this file alone,
    // while the budget carries over to the next.
    const ZipEntryExtractor::Outcome outcome
        = ZipEntryExtractor(m_handle, m_maximumEntrySize).extractCurrent(outputFilePath, {}, budget);
    // The switch has no default, so a compiler can warn when a new stage is not handled. Every
    // stage but Done ends in the false below.
    switch (outcome.stage) {
    case ZipEntryExtractor::Stage::Done:
        return true;
    case ZipEntryExtractor::Stage::OpenEntry:
    case ZipEntryExtractor::Stage::EntryInfo:
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractCurrentFile: - unzOpenCurrentFile" << outcome.code;
        break;
    case ZipEntryExtractor::Stage::OpenOutput:
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractCurrentFile:Error opening:" << outputFilePath;
        break;
    case ZipEntryExtractor::Stage::Read:
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractCurrentFile - unzReadCurrentFile" << outcome.code;
        break;
    case ZipEntryExtractor::Stage::TooLarge:
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractCurrentFile:Entry too large:" << record.name
                    << "Size:" << record.uncompressedSize << "Limit:" << m_maximumEntrySize;
        break;
    case ZipEntryExtractor::Stage::TotalTooLarge:
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractCurrentFile:Archive writes too much at:" << record.name
                    << "Limit:" << (budget ? budget->limit() : m_maximumEntrySize);
        break;
    case ZipEntryExtractor::Stage::Write:
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractCurrentFile:Error writing:" << outputFilePath;
        break;
    case ZipEntryExtractor::Stage::Crc:
        qCritical() << Q_FUNC_INFO << "UnZipFile::extractCurrentFile:CRC error:" << record.name;
        break;
    }
    return false;
}
