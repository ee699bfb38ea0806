#include "map/load_resource_image.h"
#include "map/runtime_start_up.h"

#include "common/environment/Runtime_environment.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace {

struct Size_class_case
{
    int dpi;
    bool large_symbols;
    const char* size_class;
};

TEST(RuntimeImages, SizeClassFollowsTheEffectiveDpi)
{
    const Size_class_case cases[] = {
        { 96, false, "small" },
        { 154, false, "small" },
        { 155, false, "medium" },
        // 96 logical DPI at ratio 2, and 160 at ratio 2.
        { 192, false, "medium" },
        { 320, false, "medium" },
        { 330, false, "large" },
        { 309, true, "small" },
        { 310, true, "medium" },
        { 659, true, "medium" },
        { 660, true, "large" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(resource_size_class(c.dpi, c.large_symbols), QLatin1String(c.size_class)) << c.dpi;
}

TEST(RuntimeImages, LoadsTheScreensSizeClassPremultiplied)
{
    ASSERT_TRUE(runtime_start_up());
    const QImage small = load_resource_image_for(
        QStringLiteral("magnifier"), QStringLiteral("png"), QStringLiteral("magnifier"), false, 96, 1.0);
    const QImage medium = load_resource_image_for(
        QStringLiteral("magnifier"), QStringLiteral("png"), QStringLiteral("magnifier"), false, 192, 2.0);
    const QImage large = load_resource_image_for(
        QStringLiteral("magnifier"), QStringLiteral("png"), QStringLiteral("magnifier"), false, 400, 2.0);
    ASSERT_FALSE(small.isNull());
    ASSERT_FALSE(medium.isNull());
    ASSERT_FALSE(large.isNull());
    EXPECT_LT(small.width(), medium.width());
    EXPECT_LT(medium.width(), large.width());
    EXPECT_EQ(medium.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(medium.devicePixelRatio(), 2.0);

    // The logo has no large file: the medium one stands in.
    const QImage logo_large
        = load_resource_image_for(QStringLiteral("vexa"), QStringLiteral("png"), QString(), false, 400, 2.0);
    const QImage logo_medium
        = load_resource_image_for(QStringLiteral("vexa"), QStringLiteral("png"), QString(), false, 192, 2.0);
    ASSERT_FALSE(logo_large.isNull());
    EXPECT_EQ(logo_large, logo_medium);
    for (const char* name : { "sdk_gps_location", "sdk_gps_compass", "sdk_gps_navigation" })
        EXPECT_FALSE(
            load_resource_image_for(QLatin1String(name), QStringLiteral("png"), QStringLiteral("gps"), true, 700, 1.0)
                .isNull())
            << name;
    EXPECT_TRUE(
        load_resource_image_for(QStringLiteral("absent"), QStringLiteral("png"), QString(), false, 96, 1.0).isNull());
}

// The install folder is the folder of the binary holding the runtime: the
// test executable, which links it statically, or in the sanitizer builds the
// runtime's shared library (TF_RUNTIME_BINARY_DIR, from the build).
TEST(RuntimeImages, StartUpGivesTheEngineTheInstallFolder)
{
    ASSERT_TRUE(runtime_start_up());
    ASSERT_TRUE(runtime_start_up());
    const QString folder = QFileInfo(QString::fromUtf8(TF_RUNTIME_BINARY_DIR)).absoluteFilePath();
    EXPECT_EQ(runtime_install_folder(), folder);
    EXPECT_EQ(
        QString::fromStdString(Vexa_runtimecore::Common::Runtime_environment::instance()->install_folder()), folder);
}

} // namespace
