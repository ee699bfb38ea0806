#include "base/VelkitError.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(VelkitError, ConstructionClearAndAssign)
{
    VelkitError empty;
    EXPECT_EQ(empty.code(), 0);
    EXPECT_TRUE(empty.message().isEmpty());

    VelkitError error(QStringLiteral("Error creating:"), QStringLiteral("/tmp/x"));
    EXPECT_EQ(error.code(), 0);
    EXPECT_EQ(error.details(), QStringLiteral("/tmp/x"));

    // Both emit even when nothing changes.
    QSignalSpy emptySpy(&empty, &VelkitError::objectChanged);
    empty.clear();
    EXPECT_EQ(emptySpy.count(), 1);

    error.setCode(498);
    empty.assign(error);
    EXPECT_EQ(emptySpy.count(), 2);
    EXPECT_EQ(empty.code(), 498);
    EXPECT_EQ(empty.message(), QStringLiteral("Error creating:"));
    empty.assign(error);
    EXPECT_EQ(emptySpy.count(), 3);

    empty.clear();
    EXPECT_EQ(empty.code(), 0);
    EXPECT_TRUE(empty.details().isEmpty());
}

} // namespace
