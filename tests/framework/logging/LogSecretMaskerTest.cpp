#include "logging/LogSecretMasker.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase
{
    const char* tag;
    const char* text;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const MaskCase& c)
{
    return os << c.tag;
}

const MaskCase kMaskCases[] = {
    { "urlToken", "GET https://portal.example/sharing/rest/portals/self?f=json&token=abc.DEF-123_x",
        "GET https://portal.example/sharing/rest/portals/self?f=json&token=********" },
    { "quotedUrl", "url: QUrl(\"https://h/x?token=abc%2B1&f=pjson\")",
        "url: QUrl(\"https://h/x?token=********&f=pjson\")" },
    { "oauthParameters", "access_token=AAA&refresh_token=BBB&expires_in=1800",
        "access_token=********&refresh_token=********&expires_in=1800" },
    { "jsonPassword", "{\"username\":\"amy\",\"password\":\"p@ss \\\"w\\\" x\",\"expires\":60}",
        "{\"username\":\"amy\",\"password\":\"********\",\"expires\":60}" },
    { "jsonSpacing", "{ \"token\" : \"xyz\" }", "{ \"token\" : \"********\" }" },
    { "spacedAssignment", "password = hunter2", "password = ********" },
    { "paddedToken", "token=dGVzdA==&f=json", "token=********&f=json" },
    { "upperCase", "Password=hunter2 next", "Password=******** next" },
    { "clientSecret", "client_id=app&client_secret=s3cr3t;", "client_id=app&client_secret=********;" },
    { "debugQuoted", "token: \"abc\" expires: 5", "token: \"********\" expires: 5" },
    { "singleQuoted", "passwd='x y'", "passwd='********'" },
    { "bearerHeader", "Authorization: Bearer eyJhbGci.x.y", "Authorization: Bearer ********" },
    { "basicHeader", "\"Authorization\": \"Basic dXNlcjpwYXNz\"", "\"Authorization\": \"Basic ********\"" },
    { "bearerAnywhere", "sent with bearer abc123 now", "sent with bearer ******** now" },
    { "functionName", "void Token::refresh() token refreshed", "void Token::refresh() token refreshed" },
    { "similarKey", "tokenExpiry=1700000000 generateToken?f=json", "tokenExpiry=1700000000 generateToken?f=json" },
    { "prose", "Wrong password for amy", "Wrong password for amy" },
    { "emptyValue", "password= token=&x=1", "password= token=&x=1" },
    { "plain", "Loaded 3 surveys", "Loaded 3 surveys" },
    { "variantMap", "QMap((\"f\", QVariant(QString, \"json\"))(\"token\", QVariant(QString, \"abc.\\\"def\")))",
        "QMap((\"f\", QVariant(QString, \"json\"))(\"token\", QVariant(QString, \"********\")))" },
    { "variantNumber", "(\"password\", QVariant(int, 1234))", "(\"password\", QVariant(int, ********))" },
    { "urlPassword", "QUrl(\"https://amy:hunter2@portal.example/x\")",
        "QUrl(\"https://amy:********@portal.example/x\")" },
    { "urlPort", "QUrl(\"https://portal.example:8443/x@y\")", "QUrl(\"https://portal.example:8443/x@y\")" },
    { "encodedName", "https://h/x?f=json&%74oken=abc123&n=1", "https://h/x?f=json&%74oken=********&n=1" },
    { "encodedApiKey", "GET /tiles?api%5Fkey=zzz", "GET /tiles?api%5Fkey=********" },
    { "encodedOther", "q?na%6De=amy", "q?na%6De=amy" },
    { "insideEncodedAddress",
        "Error transferring https://h/a?next=https%3A%2F%2Fp%2Fx%3Ftoken%3Dabc%2B1%26f%3Djson - server replied",
        "Error transferring https://h/a?next=https%3A%2F%2Fp%2Fx%3Ftoken%3D********%26f%3Djson - server replied" },
    { "insideTwiceEncodedAddress", "next=a%253Faccess_token%253Dxy%252Fz%2526n%253D1",
        "next=a%253Faccess_token%253D********%2526n%253D1" },
    { "encodedOtherValue", "next=a%3Fmonkey%3D5%26tokens", "next=a%3Fmonkey%3D5%26tokens" },
    { "keyAndSig", "?apikey=A1&key=B2&sig=C3&monkey=5", "?apikey=********&key=********&sig=********&monkey=5" },
    { "keyWords", "Key_A pressed, signal sent", "Key_A pressed, signal sent" },
    { "oauthCodeInUrl", "loadRequest QUrl(\"https://h/sharing/oauth2/approval?code=Zq-1_x.y&state=s\")",
        "loadRequest QUrl(\"https://h/sharing/oauth2/approval?code=********&state=s\")" },
    { "oauthCodeInBody", "code=Zq1x&grant_type=authorization_code&client_id=app",
        "code=********&grant_type=authorization_code&client_id=app" },
    { "oauthCodeInTitle", "webView.title SUCCESS code=Zq1x", "webView.title SUCCESS code=********" },
    { "encodedCode", "https://h/x?%63ode=Zq1x&n=1", "https://h/x?%63ode=********&n=1" },
    { "errorCodes", "{\"code\": 400, \"messageCode\": \"CONT_0001\"} errorcode=5 statusCode=200",
        "{\"code\": 400, \"messageCode\": \"CONT_0001\"} errorcode=5 statusCode=200" },
};

class LogSecretMasking : public ::testing::TestWithParam<MaskCase>
{
};

TEST_P(LogSecretMasking, HidesOnlyTheSecret)
{
    EXPECT_EQ(LogSecretMasker::mask(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Messages, LogSecretMasking, ::testing::ValuesIn(kMaskCases),
    [](const auto& info) { return std::string(info.param.tag); });

} // namespace
