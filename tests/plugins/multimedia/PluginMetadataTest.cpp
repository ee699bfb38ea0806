// The built plugin names itself and its module in its metadata, so the QML
// engine finds it through the qmldir beside it.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

namespace {

TEST(VelkitMultimediaPluginMetadata, NamesTheModule)
{
    const QJsonObject metaData = QPluginLoader(QStringLiteral(VELKIT_MULTIMEDIA_PLUGIN)).metaData();
    EXPECT_EQ(
        metaData.value(QStringLiteral("IID")).toString(), QStringLiteral("org.qt-project.Qt.QQmlExtensionInterface"));
    EXPECT_EQ(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("VelkitMultimediaPlugin"));
    EXPECT_EQ(metaData.value(QStringLiteral("debug")), QJsonValue(false));
    EXPECT_EQ(
        metaData.value(QStringLiteral("uri")), QJsonValue(QJsonArray { QStringLiteral("Terrix.Velkit.Multimedia") }));
}

} // namespace
