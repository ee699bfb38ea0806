/*
 * Turns one dependency entry into an item id, a display name and, on demand, paths in the data
 * folder. The constructor only reads the entry and checks the id. The disk is first touched by
 * folderPath(), which dataPath() calls too, and the result is kept for later calls.
 */
#include "AppDependency.h"

#include "AppFolders.h"
#include "AppInfo.h"
#include "ItemNames.h"
#include "base/EnumUtility.h"
#include "base/VelkitLogging.h"
#include "files/JsonFile.h"

#include <QDebug>
#include <QDir>

AppDependency::AppDependency(const QVariantMap& entry, QObject* parent)
    : VelkitObject(parent)
    , m_entry(entry)
{
    qDebug() << Q_FUNC_INFO << entry;
    m_itemId = entry.value(QStringLiteral("itemId")).toString();
    m_name = entry.value(QStringLiteral("name")).toString();
    // An entry without a name shows its id instead, so name() is empty only when both are.
    if (m_name.isEmpty())
        m_name = m_itemId;

    // The id names a folder: anything but a plain id could point elsewhere.
    m_valid = ItemNames::isValidItemId(m_itemId);
    if (!m_itemId.isEmpty() && !m_valid)
        qWarning() << Q_FUNC_INFO << "Invalid item id:" << m_itemId;
}

QString AppDependency::typeString() const
{
    return EnumUtility::enumValueName(QMetaEnum::fromType<DependencyType>(), type());
}

QString AppDependency::folderPath()
{
    // An invalid id never reaches the path: m_folderPath stays empty and no item information is
    // read.
    if (m_folderPath.isEmpty() && m_valid) {
        m_folderPath = QDir(AppFolders::dataPath()).filePath(m_itemId);
        readItemInfo();
    }
    qCDebug(velkitCoreCategory) << Q_FUNC_INFO << m_folderPath;
    return m_folderPath;
}

QString AppDependency::dataPath()
{
    const QString folder = folderPath();
    const QString fileName = m_itemInfo.value(QStringLiteral("name")).toString();
    // folderPath() has to run before m_itemInfo is used, because it fills that map. Without a file
    // name the folder itself is the answer.
    if (folder.isEmpty() || fileName.isEmpty())
        return folder;
    const QString path = ItemNames::childPath(folder, fileName);
    return path.isEmpty() ? folder : path;
}

void AppDependency::readItemInfo()
{
    m_itemInfo = JsonFile::read(QDir(m_folderPath).filePath(QLatin1String(AppInfo::kItemInfoFileName)));
    qCDebug(velkitManagerCategory) << Q_FUNC_INFO << m_itemInfo.value(QStringLiteral("title")).toString();
}
