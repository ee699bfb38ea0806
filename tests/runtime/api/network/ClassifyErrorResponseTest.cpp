#include "network/classify_error_response.h"

#include "core/json_to_variant.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

namespace ClassifyErrorResponseTest {

TEST(ClassifyErrorResponse, ReadsTheErrorObject)
{
    const struct
    {
        const char* json;
        int code;
    } cases[] = {
        { R"({"currentVersion":10.9})", 3 },
        { R"({"error":{"message":"no code"}})", 8 },
        { R"({"error":"not an object"})", 8 },
        { R"({"error":{"code":200,"message":"Unable to generate token."}})", 4 },
        { R"({"error":{"code":400,"details":["unauthorized access"]}})", 1 },
        { R"({"error":{"code":400,"details":"UNAUTHORIZED ACCESS"}})", 1 },
        { R"({"error":{"code":400,"details":["Unauthorized Access to x"]}})", 0 },
        { R"({"error":{"code":400,"details":["Invalid username or password."]}})", 4 },
        { R"({"error":{"code":400,"details":["'username' must be specified."]}})", 4 },
        { R"({"error":{"code":400,"details":["'PASSWORD' must be specified."]}})", 4 },
        { R"({"error":{"code":400,"details":[]}})", 0 },
        { R"({"error":{"code":400}})", 0 },
        // The first matching detail decides.
        { R"({"error":{"code":400,"details":["other","Unauthorized Access","Invalid username or password"]}})", 1 },
        { R"({"error":{"code":400,"details":["Invalid username or password","Unauthorized Access"]}})", 4 },
        { R"({"error":{"code":"400","details":["Unauthorized Access"]}})", 1 },
        { R"({"error":{"code":401}})", 1 },
        { R"({"error":{"code":499}})", 1 },
        { R"({"error":{"code":498}})", 2 },
        { R"({"error":{"code":403}})", 3 },
        { R"({"error":{"code":500}})", 3 },
        { R"({"error":{"code":"abc"}})", 3 },
    };
    for (const auto& c : cases) {
        QVariantMap response;
        ASSERT_TRUE(json_to_variant_map(response, QString::fromUtf8(c.json))) << c.json;
        EXPECT_EQ(classify_error_response(response), c.code) << c.json;
        EXPECT_EQ(classify_reply_body(QByteArray(c.json)), c.code) << c.json;
    }
}

TEST(ClassifyErrorResponse, TellsAnswersFromEmptyReplies)
{
    const struct
    {
        const char* body;
        int code;
    } cases[] = {
        { "{}", 0 },
        { "[]", 0 },
        { "[1,2]", 0 },
        { "{broken", 0 },
        { " {\"error\":{\"code\":498}}", 3 },
        { "token-text", 3 },
        { "", 3 },
        { "\x89PNG", 3 },
        { "{\"error\":{\"code\":498}", 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(classify_reply_body(QByteArray(c.body)), c.code) << c.body;
}

} // namespace ClassifyErrorResponseTest
