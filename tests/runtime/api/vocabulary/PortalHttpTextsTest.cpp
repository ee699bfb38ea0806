/*
 * Checks the HTTP texts of portal requests: content types chosen from a file name, the form and
 * multipart types, and the user agent and referer.
 */
#include "vocabulary/portal_http_texts.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

// Only the text after the last dot of the file name counts: survey.tar.zip is a zip, a bare png
// has no suffix, and the dot in the folder v1.png is ignored.
TEST(PortalContentType, ChosenBySuffixIgnoringCase)
{
    const struct
    {
        const char* file;
        const char* type;
    } cases[] = {
        { "photo.Jpg", "image/jpeg" },
        { "photo.jpg", "image/jpeg" },
        { "photo.jpeg", "application/octet-stream" },
        { "map.PNG", "image/png" },
        { "anim.gif", "image/gif" },
        { "package.ZIP", "application/zip" },
        { "survey.tar.zip", "application/zip" },
        { "notes.txt", "application/octet-stream" },
        { "README", "application/octet-stream" },
        { "png", "application/octet-stream" },
        { "photo.", "application/octet-stream" },
        { "/data/v1.png/README", "application/octet-stream" },
        { "/data/v1/photo.png", "image/png" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(portal_content_type_for_file(c.file), c.type) << c.file;
}

TEST(PortalContentType, BodyTypes)
{
    EXPECT_EQ(QString(form_urlencoded_content_type), "application/x-www-form-urlencoded");
    EXPECT_EQ(multipart_content_type("b0und"), "multipart/form-data; boundary=b0und");
}

TEST(PortalIdentity, UserAgentAndReferer)
{
    EXPECT_EQ(runtime_user_agent(), "Terrix.Runtime.Qt.100.0");
    // Equal addresses show that both calls return a reference to one object, not a fresh text.
    EXPECT_EQ(&runtime_user_agent(), &runtime_user_agent());
    EXPECT_EQ(QString(runtime_referer()), "riroredadudo");
    EXPECT_EQ(runtime_referer_client_id(), "ref.riroredadudo");
}
