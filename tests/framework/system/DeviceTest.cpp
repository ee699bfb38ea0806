#include "system/Device.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// Qt reads the position plug-ins once per process; this is the only test of
// this executable that looks at them.
TEST(Device, ListsThePositionSourcePlugins)
{
    const QStringList systemPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({ QStringLiteral(TALLYFORM_TEST_PLUGIN_DIR) });

    // The folder holds a position source and an area monitor; only the
    // source is one, and none of the system's plug-ins is seen.
    const Device device;
    EXPECT_EQ(device.availablePositionSources(), QStringList { QStringLiteral("tallyform-test-source") });
    EXPECT_EQ(device.property("availablePositionSources").toStringList(), device.availablePositionSources());

    QCoreApplication::setLibraryPaths(systemPaths);
}

} // namespace
