// The runtime's process state: the installation check keeps a true answer
// until the folder is set again and checks a false one anew; the last error
// text is read, cleared and emptied on request.

#include "vocabulary/RuntimeState.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace RuntimeStateTest {

using VexaRuntimeQt::RuntimeState;

TEST(RuntimeState, cachesOnlyAPassedInstallationCheck)
{
    RuntimeState& state = RuntimeState::instance();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.path() + QStringLiteral("/install");

    state.setInstallDirectory(folder);
    EXPECT_EQ(state.installDirectory(), folder);
    EXPECT_FALSE(state.isInstallOK());
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(state.isInstallOK()) << "a false answer is checked again";
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_TRUE(state.isInstallOK()) << "a true answer is kept";
    state.setInstallDirectory(folder);
    EXPECT_FALSE(state.isInstallOK());

    state.setInstallDirectory(QString());
    EXPECT_FALSE(state.isInstallOK());
}

TEST(RuntimeState, keepsTheLastErrorText)
{
    RuntimeState& state = RuntimeState::instance();
    state.setErrorText(QStringLiteral("first"));
    state.setErrorText(QStringLiteral("second"));
    EXPECT_EQ(state.errorText(false), QStringLiteral("second"));
    EXPECT_EQ(state.errorText(true), QStringLiteral("second"));
    EXPECT_EQ(state.errorText(false), QString());
    state.setErrorText(QStringLiteral("third"));
    state.clearError();
    EXPECT_EQ(state.errorText(false), QString());
}

} // namespace RuntimeStateTest
