#include "EngineFixture.h"

#include "PackageBuilder.h"
#include "support/Utility.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

EngineFixture::EngineFixture()
{
    QDir().mkpath(cacheFolder());
}

std::unique_ptr<TerrixGeoTiledMappingManagerEngine> EngineFixture::engine(QVariantMap parameters) const
{
    if (!parameters.contains(QStringLiteral("Terrix.mapping.mapTypes.append")))
        parameters.insert(QStringLiteral("Terrix.mapping.mapTypes.append"), false);
    if (!parameters.contains(QStringLiteral("Terrix.mapping.cache.path")))
        parameters.insert(QStringLiteral("Terrix.mapping.cache.path"), cacheFolder());
    QGeoServiceProvider::Error error = QGeoServiceProvider::ConnectionError;
    QString errorString = QStringLiteral("unset");
    auto result = std::make_unique<TerrixGeoTiledMappingManagerEngine>(parameters, &error, &errorString);
    if (error != QGeoServiceProvider::NoError || !errorString.isEmpty())
        return nullptr;
    return result;
}

std::unique_ptr<TerrixGeoTiledMappingManagerEngine> EngineFixture::engine(const QVariantList& records) const
{
    return engine(QVariantMap { { QStringLiteral("Terrix.mapping.mapTypes.mapSources"), records } });
}

QString EngineFixture::writeTilePackage(const QString& name, const QString& wkid) const
{
    PackageBuilder builder;
    builder.wkid = wkid;
    builder.levels = { 0, 1, 2 };
    builder.addTile(0, 0, 0, PackageBuilder::fakeTileBytes(0, 0, 0));
    const QString folder = m_dir.filePath(QStringLiteral("build-") + QFileInfo(name).completeBaseName());
    const QString zip = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(zip).absolutePath());
    if (!builder.writeFolder(folder) || !PackageBuilder::zipFolder(folder, zip, false, false))
        return QString();
    return zip;
}

QString EngineFixture::writePortalItem(const QString& name, const QVariantMap& item) const
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    Utility::writeFile(path, QJsonDocument::fromVariant(item).toJson());
    return path;
}

QJsonObject EngineFixture::cacheInfo() const
{
    return Utility::readJsonObjectFile(QDir(cacheFolder()).filePath(QStringLiteral("cacheinfo.json")));
}
