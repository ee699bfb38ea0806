// Feature edit results and errors as a feature service's applyEdits reply
// gives them.

#include "features/FeatureEditError.h"
#include "features/FeatureEditResult.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace EditResultTest {

// A missing "error" leaves the error as it was, while a missing "objectId" sets the id to 0 and
// not back to the initial -1.
TEST(EditResultTest, ResultsReadTheirMembersAndKeepAMissingError)
{
    FeatureEditResult result;
    EXPECT_EQ(result.objectId(), -1);
    EXPECT_TRUE(result.isEmpty());
    result.setJson(QStringLiteral(R"({"objectId":12,"success":true})"));
    EXPECT_EQ(result.objectId(), 12);
    EXPECT_TRUE(result.success());
    EXPECT_TRUE(result.globalId().isEmpty());
    EXPECT_TRUE(result.error().isEmpty());

    result.setJson(QStringLiteral(
        R"({"objectId":9007199254740993,"globalId":"{G}","success":false,"error":{"code":1000,"description":"Bad value"}})"));
    // 2^53 + 1 is the first whole number a double cannot hold: read through one, it would end in
    // 992.
    EXPECT_EQ(result.objectId(), 9007199254740993LL);
    EXPECT_EQ(result.error().toString(), QStringLiteral("FeatureEditError [code=1000, description=Bad value]"));
    FeatureEditResult copy(result);
    // An error object without members changes nothing in the error, so code 1000 from the read
    // before is still there.
    result.setJson(QStringLiteral(R"({"error":{}})"));
    EXPECT_EQ(result.objectId(), 0);
    EXPECT_EQ(result.error().code(), 1000);
    EXPECT_EQ(copy.globalId(), QStringLiteral("{G}"));
}

TEST(EditResultTest, ErrorsAreEmptyOnlyWithoutCodeAndDescription)
{
    FeatureEditError error;
    EXPECT_TRUE(error.isEmpty());
    // A code that was read counts even when it is 0: presence decides emptiness, not the value.
    error.setJson(QStringLiteral(R"({"code":0})"));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(error.code(), 0);
    // A code that is no number reads as 0.
    error.setJson(QStringLiteral(R"({"code":"x","description":"d"})"));
    EXPECT_EQ(error.code(), 0);
    // The assigned error must keep its description when the one it came from is cleared.
    FeatureEditError assigned;
    assigned = error;
    error.clear();
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(assigned.description(), QStringLiteral("d"));
    EXPECT_EQ(FeatureEditError(1000, QStringLiteral("x")).toString(),
        QStringLiteral("FeatureEditError [code=1000, description=x]"));
}

} // namespace EditResultTest
