/*
 * Gives scripts access to the EXIF tags of one file through an in-memory header. Choosing a file
 * goes through reload(), which fills the header and signals the change. Edits alter only that
 * header and end in changed(); they reach a file only when save() is called. The validity flag
 * shows whether the last load succeeded or an edit was made since, and the position getters depend
 * on it.
 */
#include "ExifInfo.h"

#include "ExifGps.h"
#include "ExifTagValues.h"
#include "base/EnumUtility.h"
#include "files/FileUtility.h"

#include <QDebug>

#include <cmath>
#include <limits>

namespace {

// The header keys its tags by 16-bit numbers: a larger number would be cut to
// another tag, so it is refused instead.
bool isTagNumber(int tag, const char* function)
{
    // Without this check 65810 would be cut to 274, a different tag.
    if (tag >= 0 && tag <= std::numeric_limits<quint16>::max())
        return true;
    qWarning() << function << "Invalid tag:" << tag;
    return false;
}

// The tags come from map keys, so the list is in ascending order.
QVariantList tagList(const QList<quint16>& tags)
{
    QVariantList list;
    list.reserve(tags.size());
    for (quint16 tag : tags)
        list.append(int(tag));
    return list;
}

// The enum is found by its name in the class's meta-object, so the strings passed by the callers
// must match the enum names known there.
QString tagName(const char* enumName, int tag)
{
    const QMetaEnum metaEnum = EnumUtility::enumerator(&ExifInfo::staticMetaObject, enumName);
    return EnumUtility::enumValueName(metaEnum, tag);
}

} // namespace

ExifInfo::ExifInfo(QObject* parent)
    : FileInfo(parent)
{ }

// Has no check for an unchanged path, so setting the same path again reads the file anew and drops
// unsaved edits.
void ExifInfo::setFilePath(const QString& path)
{
    reload(FileUtility::resolvedPath(path, true));
}

void ExifInfo::setUrl(const QUrl& url)
{
    if (url == this->url())
        return;
    reload(FileUtility::resolvedUrlPath(url, true));
}

void ExifInfo::reload(const QString& resolvedPath)
{
    pointAt(resolvedPath);
    // Needed because loadJpeg() is skipped for a missing file and leaves the header untouched when
    // the file cannot be opened; the tags of the previous file would remain.
    m_header.clear();
    m_isExifValid = info().exists() && m_header.loadJpeg(info().filePath());
    // The signals come last, so that their handlers see the new path and tags together.
    emit filePathChanged();
    emit permissionsChanged();
    emit exifChanged();
}

// Each edit ends here. Setting the flag lets a position set on an image without EXIF data be read
// back at once, instead of as NaN.
void ExifInfo::changed()
{
    m_isExifValid = true;
    emit exifChanged();
}

QVariantList ExifInfo::imageTags() const
{
    return tagList(m_header.imageTags());
}

QVariantList ExifInfo::extendedTags() const
{
    return tagList(m_header.extendedTags());
}

QVariantList ExifInfo::gpsTags() const
{
    return tagList(m_header.gpsTags());
}

double ExifInfo::gpsLongitude() const
{
    return m_isExifValid ? ExifGps::longitude(m_header) : std::nan("");
}

void ExifInfo::setGpsLongitude(double degrees)
{
    ExifGps::setLongitude(m_header, degrees);
    changed();
}

double ExifInfo::gpsLatitude() const
{
    return m_isExifValid ? ExifGps::latitude(m_header) : std::nan("");
}

void ExifInfo::setGpsLatitude(double degrees)
{
    ExifGps::setLatitude(m_header, degrees);
    changed();
}

double ExifInfo::gpsAltitude() const
{
    return m_isExifValid ? ExifGps::altitude(m_header) : std::nan("");
}

void ExifInfo::setGpsAltitude(double altitude)
{
    ExifGps::setAltitude(m_header, altitude);
    changed();
}

// Empties only the header in memory; the file keeps its tags until save().
void ExifInfo::clear()
{
    m_header.clear();
    changed();
}

// Unlike the position getters, the tag getters do not look at the validity flag; after a failed
// load the header is simply empty.
QVariant ExifInfo::imageValue(int imageTag) const
{
    return isTagNumber(imageTag, Q_FUNC_INFO) ? ExifTagValues::imageValue(m_header, imageTag) : QVariant();
}

QVariant ExifInfo::extendedValue(int extendedTag) const
{
    return isTagNumber(extendedTag, Q_FUNC_INFO) ? ExifTagValues::extendedValue(m_header, extendedTag) : QVariant();
}

QVariant ExifInfo::gpsValue(int gpsTag) const
{
    return isTagNumber(gpsTag, Q_FUNC_INFO) ? ExifTagValues::gpsValue(m_header, gpsTag) : QVariant();
}

// A refused tag number leaves the header as it was and emits no signal.
void ExifInfo::setImageValue(int imageTag, const QVariant& value)
{
    if (!isTagNumber(imageTag, Q_FUNC_INFO))
        return;
    ExifTagValues::setImageValue(m_header, imageTag, value);
    changed();
}

void ExifInfo::setExtendedValue(int extendedTag, const QVariant& value)
{
    if (!isTagNumber(extendedTag, Q_FUNC_INFO))
        return;
    ExifTagValues::setExtendedValue(m_header, extendedTag, value);
    changed();
}

void ExifInfo::setGpsValue(int gpsTag, const QVariant& value)
{
    if (!isTagNumber(gpsTag, Q_FUNC_INFO))
        return;
    ExifTagValues::setGpsValue(m_header, gpsTag, value);
    changed();
}

// Signals a change even when the tag was not there.
void ExifInfo::removeImageValue(int imageTag)
{
    if (!isTagNumber(imageTag, Q_FUNC_INFO))
        return;
    m_header.removeImageValue(quint16(imageTag));
    changed();
}

void ExifInfo::removeExtendedValue(int extendedTag)
{
    if (!isTagNumber(extendedTag, Q_FUNC_INFO))
        return;
    m_header.removeExtendedValue(quint16(extendedTag));
    changed();
}

void ExifInfo::removeGpsValue(int gpsTag)
{
    if (!isTagNumber(gpsTag, Q_FUNC_INFO))
        return;
    m_header.removeGpsValue(quint16(gpsTag));
    changed();
}

QString ExifInfo::imageTagName(int imageTag) const
{
    return tagName("ImageTag", imageTag);
}

QString ExifInfo::extendedTagName(int extendedTag) const
{
    return tagName("ExtendedTag", extendedTag);
}

QString ExifInfo::gpsTagName(int gpsTag) const
{
    return tagName("GpsTag", gpsTag);
}

bool ExifInfo::load(const QString& filePath)
{
    setFilePath(filePath);
    return m_isExifValid;
}

// Calls reload() directly because setUrl() returns early for the current URL, and load() must read
// the file again even then.
bool ExifInfo::load(const QUrl& fileUrl)
{
    reload(FileUtility::resolvedUrlPath(fileUrl, true));
    return m_isExifValid;
}

// The target must already be a JPEG file, since its image data and other segments are copied and
// only the EXIF segment is replaced. It need not be the file that was loaded.
bool ExifInfo::save(const QString& filePath) const
{
    return m_header.saveJpeg(FileUtility::resolvedPath(filePath, true));
}

bool ExifInfo::save(const QUrl& fileUrl) const
{
    return m_header.saveJpeg(FileUtility::resolvedUrlPath(fileUrl, true));
}
