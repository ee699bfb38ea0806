/*
 * Lists, reads and extracts the entries of one zip archive. The operations open it on demand
 * through zrOpen and then move minizip's single current-entry position, either by walking with
 * gotoFirstFile and gotoNextFile or by searching with locateFile; currentRecord, readFile and
 * extractCurrentFile act on whatever entry that position names. The handle stays open between
 * calls until close, refresh, a new path or destruction. extractAll checks each entry's name and
 * folder, writes it under a budget shared by the whole walk, and syncs the file system at the end.
 */
#include "ZipReader.h"

#include "files/FileUtility.h"

#include "MinizipMessage.h"
#include "ZipArchiveInput.h"
#include "ZipEmptyArchive.h"
#include "ZipEntryExtractor.h"
#include "ZipEntryPath.h"
#include "ZipEntryRecord.h"
#include "ZipExtractionBudget.h"
#include "ZipFileInfo.h"
#include "ZipOutputFile.h"
#include "ZipOutputFolder.h"
#include "base/JsonUtility.h"
#include "base/OwnedByScript.h"
#include "base/VelkitLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unzip.h>

ZipReader::ZipReader(QObject* parent)
    : VelkitObject(parent)
    , m_maximumEntrySize(ZipEntryExtractor::defaultMaximumSize)
    , m_maximumTotalSize(ZipExtractionBudget::defaultMaximumTotalSize)
{
    // Registered so that the error signal can carry a Result through a queued connection.
    qRegisterMetaType<ZipReader::Result>();
    qCDebug(velkitFileCategory) << Q_FUNC_INFO;
}

ZipReader::~ZipReader()
{
    qCDebug(velkitFileCategory) << Q_FUNC_INFO << m_path;
    close();
}

void ZipReader::setPath(const QString& path)
{
    const QString resolved = FileUtility::resolvedPath(path);
    if (resolved == m_path)
        return;
    // The handle belongs to the old file, so it is closed before the path changes. The new archive
    // is not opened here; the next zrOpen does that.
    close();
    m_path = resolved;
    emit pathChanged();
    // Emitted once m_path is set, so a handler that asks for the names at once gets those of the
    // new archive.
    emit fileNamesChanged();
    emit folderNamesChanged();
}

void ZipReader::setCaseSensitive(bool caseSensitive)
{
    if (caseSensitive == m_caseSensitive)
        return;
    m_caseSensitive = caseSensitive;
    emit caseSensitiveChanged();
}

void ZipReader::close()
{
    // An archive marked empty has no handle, so the flag must be cleared before the early return
    // below.
    m_emptyArchive = false;
    if (!m_handle)
        return;
    unzClose(m_handle);
    m_handle = nullptr;
}

// Lets a file rewritten under the same path be read anew, which setPath does not do because it
// ignores an unchanged path. The next operation reopens the archive.
void ZipReader::refresh()
{
    close();
    emit fileNamesChanged();
    emit folderNamesChanged();
}

bool ZipReader::zrOpen()
{
    if (isOpen())
        return true;
    if (m_path.isEmpty() || !QFileInfo::exists(m_path))
        return false;
    m_handle = ZipArchiveInput::open(m_path);
    // An archive accepted here has no handle: m_handle stays null although zrOpen succeeds. Code
    // that follows zrOpen must allow for that, as gotoFirstFile and locateFile do.
    if (!m_handle && ZipEmptyArchive::matches(m_path))
        m_emptyArchive = true;
    if (!isOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Unable to open:" << m_path;
        return false;
    }
    return true;
}

// Without a handle, or with a count of zero entries, the result is UNZ_END_OF_LIST_OF_FILE: the
// callers' loops then end before their first round, and extractAll takes the walk as complete.
int ZipReader::gotoFirstFile()
{
    unz_global_info64 globalInfo;
    // globalInfo is left unfilled when there is no handle, so the test further down looks at
    // m_handle before number_entry.
    int code = m_handle ? unzGetGlobalInfo64(m_handle, &globalInfo) : UNZ_OK;
    if (code != UNZ_OK) {
        qCCritical(velkitFileCategory).noquote()
            << Q_FUNC_INFO << minizipMessage("Error %d with zipfile in unzGetGlobalInfo \n", code);
        return code;
    }
    // minizip reads a first entry even when the directory counts none: behind
    // a self-extractor stub that read lands on the end record and fails.
    code = m_handle && globalInfo.number_entry > 0 ? unzGoToFirstFile(m_handle) : UNZ_END_OF_LIST_OF_FILE;
    if (code != UNZ_OK)
        qCCritical(velkitFileCategory).noquote()
            << Q_FUNC_INFO << minizipMessage("Error %d with zipfile in unzGoToFirstFile \n", code);
    return code;
}

int ZipReader::gotoNextFile()
{
    const int code = unzGoToNextFile(m_handle);
    // The end of the list is the normal way out of a walk and is returned without a log line. Any
    // other code ends the callers' loops as well, and extractAll tells the two apart by the code.
    if (code != UNZ_OK && code != UNZ_END_OF_LIST_OF_FILE)
        qCCritical(velkitFileCategory).noquote()
            << Q_FUNC_INFO << minizipMessage("Error %d with zipfile in unzGoToNextFile \n", code);
    return code;
}

// Needs a handle placed on an entry, by a walk step that returned UNZ_OK or by a successful
// locateFile.
ZipEntryRecord ZipReader::currentRecord() const
{
    int code = UNZ_OK;
    ZipEntryRecord record = ZipEntryRecord::current(m_handle, &code);
    if (code != UNZ_OK)
        qCCritical(velkitFileCategory).noquote()
            << Q_FUNC_INFO << minizipMessage("Error %d with zipfile in unzGetCurrentFileInfo \n", code);
    return record;
}

// Applies to finding an entry, to merging folder names and to matching the base folder in
// extractAll. Output paths keep the entry's own spelling.
Qt::CaseSensitivity ZipReader::nameComparison() const
{
    return m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool ZipReader::locateFile(const QString& fileName)
{
    // Names are compared as extractAll writes them ("sub/./x" is "sub/x"),
    // and of several entries with one name the last wins, as it does there.
    const QString wanted = ZipEntryPath::cleanedName(fileName);
    // Cleaning drops a trailing slash, so the kind of entry is read from the name as given: "sub/"
    // finds only a folder entry, "sub" only a file entry.
    const bool wantFolder = fileName.endsWith(QLatin1Char('/'));
    unz64_file_pos found {};
    bool located = false;
    int code = m_handle ? unzGoToFirstFile(m_handle) : UNZ_END_OF_LIST_OF_FILE;
    // Calls minizip directly instead of gotoFirstFile and gotoNextFile, so a search that finds
    // nothing logs no critical error; the caller decides how serious that is.
    for (; code == UNZ_OK; code = unzGoToNextFile(m_handle)) {
        int recordCode = UNZ_OK;
        const ZipEntryRecord record = ZipEntryRecord::current(m_handle, &recordCode);
        if (recordCode != UNZ_OK || record.isFolder() != wantFolder
            || ZipEntryPath::cleanedName(record.name).compare(wanted, nameComparison()) != 0)
            continue;
        // The walk goes on after a match, and a later one overwrites the saved position: with
        // matches at entries 2 and 7, found ends up naming entry 7.
        located = unzGetFilePos64(m_handle, &found) == UNZ_OK;
    }
    // By now the walk has passed the match, so the saved position is restored; currentRecord and
    // the extractor would otherwise not act on the entry that was found.
    if (!located || unzGoToFilePos64(m_handle, &found) != UNZ_OK) {
        qCDebug(velkitFileCategory) << Q_FUNC_INFO << "File not found:" << fileName;
        return false;
    }
    return true;
}

QStringList ZipReader::fileNames()
{
    QStringList names;
    if (!zrOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "ZIP not open" << m_path;
        return names;
    }
    // Names are listed as stored and in directory order, without cleaning, and a name that occurs
    // twice is listed twice.
    for (int code = gotoFirstFile(); code == UNZ_OK; code = gotoNextFile()) {
        const ZipEntryRecord record = currentRecord();
        if (!record.isFolder())
            names.append(record.name);
    }
    return names;
}

QStringList ZipReader::folderNames()
{
    QStringList names;
    if (!zrOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "ZIP not open" << m_path;
        return names;
    }
    for (int code = gotoFirstFile(); code == UNZ_OK; code = gotoNextFile()) {
        const ZipEntryRecord record = currentRecord();
        // The entries "docs/" and "docs/a.txt" both give "docs", and a file at the top level gives
        // ".". For "a/b/c.txt" only "a/b" is added, not "a".
        const QString folder = record.isFolder() ? record.name.chopped(1) : QFileInfo(record.name).path();
        // The first spelling met is kept: when case is ignored, "Docs" after "docs" is not added.
        if (!names.contains(folder, nameComparison()))
            names.append(folder);
    }
    return names;
}

bool ZipReader::exists(const QString& fileName)
{
    if (!zrOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "ZIP not open" << m_path;
        return false;
    }
    return locateFile(fileName);
}

ZipFileInfo* ZipReader::fileInfo(const QString& fileName)
{
    if (!zrOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "ZIP not open" << m_path;
        return nullptr;
    }
    if (!locateFile(fileName)) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "File not found" << fileName;
        return nullptr;
    }
    return ownedByScript(new ZipFileInfo(currentRecord()));
}

// Reads the entry at the current position, so the caller locates it first. Failures are only
// logged, without an error signal. Besides m_maximumEntrySize the extractor applies its in-memory
// cap, so with the default entry size of 4 GiB the 64 MiB cap decides.
QByteArray ZipReader::readFile()
{
    const ZipEntryRecord record = currentRecord();
    QByteArray bytes;
    const ZipEntryExtractor::Outcome outcome = ZipEntryExtractor(m_handle, m_maximumEntrySize).readCurrent(&bytes);
    switch (outcome.stage) {
    case ZipEntryExtractor::Stage::Done:
        break;
    case ZipEntryExtractor::Stage::OpenEntry:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "unzOpenCurrentFile" << outcome.code;
        break;
    case ZipEntryExtractor::Stage::EntryInfo:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "unzGetCurrentFileInfo64" << outcome.code;
        break;
    case ZipEntryExtractor::Stage::TooLarge:
    case ZipEntryExtractor::Stage::TotalTooLarge:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Entry too large:" << record.name
                                       << "Size:" << record.uncompressedSize;
        break;
    case ZipEntryExtractor::Stage::Crc:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "CRC error:" << record.name;
        break;
    // A failed read ends up here; OpenOutput and Write belong to extraction into a file.
    default:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "unzReadCurrentFile error:" << outcome.code
                                       << "Extracting:" << record.name << "Size:" << record.uncompressedSize;
        break;
    }
    return bytes;
}

// An empty string can mean an archive that does not open, a missing entry or an entry without
// content; the first two also log a critical line.
QString ZipReader::readTextFile(const QString& fileName)
{
    if (!zrOpen()) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "ZIP not open" << m_path;
        return QString();
    }
    if (!locateFile(fileName)) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Unable to locate file" << fileName;
        return QString();
    }
    return QString::fromUtf8(readFile());
}

QVariantMap ZipReader::readJsonFile(const QString& fileName)
{
    const QString text = readTextFile(fileName);
    if (text.isEmpty())
        return QVariantMap();
    return JsonUtility::textToVariantMap(text);
}

// Takes an int so that minizip's codes and the Result values pass through the same cast.
void ZipReader::reportFailure(const QString& fileName, const QString& outputFilePath, int result)
{
    emit error(fileName, outputFilePath, Result(result));
}

// Extracts the entry at the current position. budget may be null, as for a single file, and then
// only the entry's own cap applies.
bool ZipReader::extractCurrentFile(const QString& outputFilePath, ZipExtractionBudget* budget)
{
    const ZipEntryRecord record = currentRecord();
    // A reference into record, used by the progress callback as well, so record has to live until
    // the extraction returns.
    const QString& name = record.name;
    const ZipEntryExtractor extractor(m_handle, m_maximumEntrySize);
    const ZipEntryExtractor::Outcome outcome = extractor.extractCurrent(
        outputFilePath, [&](double percent) { emit progress(name, outputFilePath, percent); }, budget);
    // Every stage is listed and there is no default, so a compiler can warn when a new stage is
    // not handled here.
    switch (outcome.stage) {
    case ZipEntryExtractor::Stage::Done:
        return true;
    case ZipEntryExtractor::Stage::OpenEntry:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "unzOpenCurrentFile" << outcome.code;
        break;
    case ZipEntryExtractor::Stage::EntryInfo:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "unzGetCurrentFileInfo64" << outcome.code;
        break;
    case ZipEntryExtractor::Stage::OpenOutput:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Error opening:" << outputFilePath;
        break;
    case ZipEntryExtractor::Stage::Read:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "unzReadCurrentFile error:" << outcome.code
                                       << "Extracting:" << name << " to " << outputFilePath
                                       << "Buffer size:" << ZipEntryExtractor::chunkSize;
        break;
    case ZipEntryExtractor::Stage::TooLarge:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Entry too large:" << name
                                       << "Size:" << record.uncompressedSize << "Limit:" << m_maximumEntrySize;
        break;
    case ZipEntryExtractor::Stage::TotalTooLarge:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Archive writes too much:" << m_path << "at" << name
                                       << "Limit:" << (budget ? budget->limit() : m_maximumEntrySize);
        break;
    case ZipEntryExtractor::Stage::Write:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Error writing:" << outputFilePath;
        break;
    case ZipEntryExtractor::Stage::Crc:
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "CRC error:" << name << "->" << outputFilePath;
        break;
    }
    // Each failing stage leaves the switch by break and arrives here, so a failed entry emits
    // error once.
    reportFailure(name, outputFilePath, ZipEntryExtractor::resultCode(outcome));
    return false;
}

bool ZipReader::extractFile(const QString& fileName, const QString& outputFilePath)
{
    if (!zrOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "ZIP not open" << m_path;
        reportFailure(fileName, outputFilePath, BadZipFile);
        return false;
    }
    const QString outputFile = FileUtility::resolvedPath(outputFilePath);
    // The order matters: extractCurrentFile works on the position that locateFile has set. When it
    // fails it has already emitted its own error, so none is added here.
    if (!locateFile(fileName) || !extractCurrentFile(outputFile)) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Extracting:" << fileName << "->" << outputFilePath;
        return false;
    }
    // The file already stands under its final name at this point; a failed sync reports that it
    // may not be durable, and does not remove it.
    if (!ZipOutputFile::syncFileSystem(QFileInfo(outputFile).absolutePath())) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Not saved to disk:" << outputFile;
        reportFailure(fileName, outputFilePath, ErrNo);
        return false;
    }
    return true;
}

// Walks the archive once and writes the entries below basePath to outputPath, with basePath taken
// off their names. An entry that fails is noted and the walk goes on, while a spent budget ends it
// at once and takes the written files back. True means that the walk reached the end of the list,
// no entry failed and the sync succeeded.
bool ZipReader::extractAll(const QString& outputPath, const QString& basePath)
{
    // A truncated or damaged archive does not open: that is an error, not
    // merely an empty result.
    if (!zrOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "ZIP not open" << m_path;
        reportFailure(QString(), outputPath, BadZipFile);
        return false;
    }

    // An unresolvable path variable gives an empty path, which is refused.
    ZipOutputFolder output;
    if (!output.make(FileUtility::resolvedPath(outputPath))) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Unable to create path:" << output.path();
        return false;
    }
    const QString& outputFolder = output.path();

    // Brought to the form "docs/", whose final slash keeps "docs2/" from matching. An empty path
    // and "." both select the whole archive.
    QString base = QDir::cleanPath(basePath);
    if (base == QLatin1String("."))
        base.clear();
    if (!base.isEmpty() && !base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');

    // One budget spans the whole walk, so many moderate entries count together just as one huge
    // entry does.
    ZipExtractionBudget budget(QFileInfo(m_path).size(), m_maximumTotalSize);
    QStringList failed;
    int code = gotoFirstFile();
    for (; code == UNZ_OK; code = gotoNextFile()) {
        const ZipEntryRecord record = currentRecord();
        const QString& entryName = record.name;
        QString name = ZipEntryPath::cleanedName(entryName);

        if (!base.isEmpty()) {
            // With the base "docs/", "docs/a/b.txt" has the folder part "docs/a/" and becomes
            // "a/b.txt", while "docs2/c.txt" is skipped. The entry "docs/" itself is cleaned to
            // "docs", has the folder part "./" and is skipped too.
            const QString folderPart = QFileInfo(name).path() + QLatin1Char('/');
            if (!folderPart.startsWith(base, nameComparison())) {
                qCDebug(velkitFileCategory) << Q_FUNC_INFO << "skipped:" << entryName;
                continue;
            }
            name = name.mid(base.size());
        }
        // An entry such as "./" names the output folder itself, which make has already created.
        if (name.isEmpty())
            continue;

        const QString outputFilePath = output.targetPath(name);
        // Has to come before the extraction, since it refuses targets outside and makes the folder
        // the file goes into. A continue in this switch moves on to the next entry; break only
        // leaves the switch.
        switch (output.prepare(name, record.isFolder())) {
        case ZipOutputFolder::Target::Ready:
            break;
        case ZipOutputFolder::Target::Outside:
            qCWarning(velkitFileCategory) << Q_FUNC_INFO << "skipped:" << entryName << "Outside of" << outputFolder;
            failed.append(entryName);
            reportFailure(entryName, QString(), BadZipFile);
            continue;
        case ZipOutputFolder::Target::NoFolder:
            qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Unable to create path for:" << outputFilePath;
            failed.append(entryName);
            reportFailure(entryName, outputFilePath, ErrNo);
            continue;
        }
        // A folder entry is finished once prepare has made its folder.
        if (!record.isFolder() && !extractCurrentFile(outputFilePath, &budget))
            failed.append(entryName);
        // The entry that spent the budget has already been signalled by extractCurrentFile, so
        // only completed follows. Folders made so far stay, because the budget remembers files
        // alone, and the sync is left out.
        if (budget.exceeded()) {
            qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Stopped, removing what was written:" << m_path;
            budget.removeWrittenFiles();
            emit completed();
            return false;
        }
    }
    // An archive without entries is complete; any other walk failure leaves
    // entries behind, and is signalled as the archive's own error.
    const bool walked = code == UNZ_END_OF_LIST_OF_FILE;
    if (!walked)
        reportFailure(QString(), outputFolder, code);
    if (!failed.isEmpty())
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "Entries not extracted:" << failed;
    // Every file written is made durable at once, not one by one.
    const bool synced = ZipOutputFile::syncFileSystem(outputFolder);
    if (!synced) {
        qCCritical(velkitFileCategory) << Q_FUNC_INFO << "Not saved to disk:" << outputFolder;
        reportFailure(QString(), outputFolder, ErrNo);
    }
    // Emitted after failures too, so it means only that the walk is over. The early returns for an
    // archive that does not open or an output folder that cannot be made do not emit it.
    emit completed();
    return walked && failed.isEmpty() && synced;
}
