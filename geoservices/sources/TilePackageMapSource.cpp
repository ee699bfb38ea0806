/*
 * Fills in the description of an offline package when it is constructed, taking each value from
 * the first place that has it: the constructor arguments, a ".maptype" JSON file beside the
 * package, the package itself, and for name and description the path. The static isTilePackage
 * test looks at the path alone and is meant to be asked before constructing.
 */
#include "sources/TilePackageMapSource.h"

#include "support/Utility.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

TilePackageMapSource::TilePackageMapSource(QGeoMapType::MapStyle style, const QString& name, const QString& description,
    bool mobile, bool night, int mapId, const QString& source, const QString& copyrightText,
    const QString& copyrightImage, const QGeoRectangle& extent, QObject* parent)
    : MapSource(
        style, name, description, mobile, night, mapId, source, copyrightText, copyrightImage, extent, -1, -1, parent)
    , m_package(false)
{
    // For a source that is not local the path stays empty.
    if (m_local)
        m_localPath = toLocalFile(QUrl(source, QUrl::TolerantMode));

    // The side file shares the base name: "city.tpk" is described by "city.maptype" in the same
    // folder.
    const QFileInfo info(m_localPath);
    const QVariantMap mapType
        = Utility::readJsonFile(info.dir().filePath(info.baseName() + QStringLiteral(".maptype")));
    const auto fill = [&mapType](QString& member, const char* key) {
        if (member.isEmpty())
            member = mapType.value(QLatin1String(key)).toString();
    };
    fill(m_name, "name");
    fill(m_description, "description");
    fill(m_copyrightText, "copyrightText");
    fill(m_copyrightImage, "copyrightImage");

    // Must come before the fallbacks below, which read the package's metadata. A failed open does
    // not stop construction.
    const bool opened = m_package.open(m_localPath);

    if (m_name.isEmpty())
        m_name = m_package.title();
    if (m_name.isEmpty())
        m_name = info.baseName();
    if (m_description.isEmpty())
        m_description = m_package.description();
    if (m_description.isEmpty())
        m_description = m_localPath;
    if (m_copyrightText.isEmpty())
        m_copyrightText = m_package.accessInformation();
    // A usable extent from the caller wins, even if it is smaller than the package's own.
    if ((!m_extent.isValid() || m_extent.isEmpty()) && m_package.extent().isValid() && !m_package.extent().isEmpty())
        m_extent = m_package.extent();

    // A package that could not be read has no level range of its own: the
    // source keeps the full default range.
    if (opened && m_package.lowestLevel() <= m_package.highestLevel()) {
        m_minimumZoomLevel = m_package.lowestLevel();
        m_maximumZoomLevel = m_package.highestLevel();
    }
}

bool TilePackageMapSource::isTilePackage(const QString& source)
{
    if (!isLocal(source)) {
        qWarning() << Q_FUNC_INFO << "Non local source" << source;
        return false;
    }
    const QFileInfo info(toLocalFile(QUrl(source, QUrl::TolerantMode)));
    if (info.isFile())
        return info.suffix().compare(QLatin1String("tpk"), Qt::CaseInsensitive) == 0;
    // An unpacked package is a folder, recognised by its "v101" entry. A path that does not exist
    // is neither and gives false.
    if (info.isDir())
        return QDir(info.filePath()).exists(QStringLiteral("v101"));
    return false;
}
