// The service plugins' metadata, read as Qt's plugin loader reads it before
// it loads a plugin: interface, class name, debug flag and the module URI.

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>

#include <gtest/gtest.h>

namespace {

// The file is relative to TALLYFORM_QML_DIR. The class name also becomes the test's name, so it
// has to be unique among the cases and hold only letters, digits or underscores.
struct PluginCase
{
    const char* file;
    const char* className;
    const char* uri;
};

class PluginMetadataTest : public ::testing::TestWithParam<PluginCase>
{
};

TEST_P(PluginMetadataTest, namesInterfaceClassAndModule)
{
    const PluginCase& plugin = GetParam();
    QPluginLoader loader(QStringLiteral(TALLYFORM_QML_DIR "/") + QLatin1String(plugin.file));
    // Reading the metadata does not load the library, so nothing of the plugin runs here. An empty
    // object means that no plugin metadata was found, and errorString() then tells why.
    const QJsonObject metaData = loader.metaData();
    ASSERT_FALSE(metaData.isEmpty()) << loader.errorString().toStdString();
    EXPECT_EQ(metaData.value("IID").toString(), "org.qt-project.Qt.QQmlExtensionInterface");
    EXPECT_EQ(metaData.value("className").toString(), plugin.className);
    // The default of true makes a missing or non-boolean "debug" entry fail; with a plain toBool()
    // it would pass as false.
    EXPECT_EQ(metaData.value("debug").toBool(true), false);
    // The whole array is compared, so a second URI beside the expected one fails too.
    EXPECT_EQ(metaData.value("uri").toArray(), QJsonArray { plugin.uri });
}

INSTANTIATE_TEST_SUITE_P(ServicePlugins, PluginMetadataTest,
    ::testing::Values(PluginCase { "Terrix/Velkit/Networking/libVelkitNetworkingPlugin.so", "NetworkingPlugin",
                          "Terrix.Velkit.Networking" },
        PluginCase { "Terrix/Velkit/WebView/libVelkitWebViewPlugin.so", "WebViewPlugin", "Terrix.Velkit.WebView" },
        PluginCase {
            "Terrix/Velkit/Desktop/libVelkitDesktopPlugin.so", "VelkitDesktopPlugin", "Terrix.Velkit.Desktop" },
        PluginCase {
            "Terrix/Velkit/Sensors/libVelkitSensorsPlugin.so", "VelkitSensorsPlugin", "Terrix.Velkit.Sensors" },
        PluginCase { "Terrix/Velkit/Multimedia/libVelkitMultimediaPlugin.so", "VelkitMultimediaPlugin",
            "Terrix.Velkit.Multimedia" },
        PluginCase {
            "Terrix/Velkit/Barcodes/libVelkitBarcodesPlugin.so", "VelkitBarcodesPlugin", "Terrix.Velkit.Barcodes" }),
    [](const ::testing::TestParamInfo<PluginCase>& info) { return std::string(info.param.className); });

} // namespace
