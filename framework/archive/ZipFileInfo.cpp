#include "ZipFileInfo.h"

#include <QFileInfo>

ZipFileInfo::ZipFileInfo(QObject* parent)
    : VelkitObject(parent)
{ }

ZipFileInfo::ZipFileInfo(const ZipEntryRecord& record, QObject* parent)
    : VelkitObject(parent)
    , m_record(record)
    , m_describesEntry(true)
{ }

// The name parts are taken from the text alone; nothing here touches the disk.
QString ZipFileInfo::path() const
{
    return QFileInfo(m_record.name).path();
}

QString ZipFileInfo::fileName() const
{
    return QFileInfo(m_record.name).fileName();
}

QString ZipFileInfo::suffix() const
{
    return QFileInfo(m_record.name).suffix();
}

QDateTime ZipFileInfo::lastModified() const
{
    return m_describesEntry ? m_record.dateTime() : QDateTime();
}
