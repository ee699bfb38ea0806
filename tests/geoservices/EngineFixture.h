#pragma once

#include "engines/TerrixGeoTiledMappingManagerEngine.h"

#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

// Builds mapping engines on a temporary tile-cache folder, without the
// built-in sources unless a test asks for them.
class EngineFixture
{
public:
    EngineFixture();

    QString cacheFolder() const { return m_dir.filePath(QStringLiteral("cache")); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    std::unique_ptr<TerrixGeoTiledMappingManagerEngine> engine(QVariantMap parameters) const;
    std::unique_ptr<TerrixGeoTiledMappingManagerEngine> engine(const QVariantList& records) const;

    // A zipped Web Mercator package (or of the given wkid) at path(name).
    QString writeTilePackage(const QString& name, const QString& wkid = QStringLiteral("3857")) const;
    QString writePortalItem(const QString& name, const QVariantMap& item) const;
    QJsonObject cacheInfo() const;

private:
    QTemporaryDir m_dir;
};
