/*
 * Checks the portal's enumerated values against their texts, and the fixed words and member names
 * used in requests and replies. Matching is case-sensitive throughout, but the handling of unknown
 * input varies: access is written as public and read as the caller's default, while file type and
 * mode use empty text and -1.
 */
#include "vocabulary/portal_rest_keys.h"
#include "vocabulary/portal_value_texts.h"

#include <gtest/gtest.h>

using namespace VexaRuntimeQt;

TEST(PortalAccess, ValuesToText)
{
    EXPECT_EQ(portal_access_to_text(0), "org");
    EXPECT_EQ(portal_access_to_text(1), "private");
    EXPECT_EQ(portal_access_to_text(2), "public");
    EXPECT_EQ(portal_access_to_text(3), "shared");
    // Every value not known is written public.
    EXPECT_EQ(portal_access_to_text(-1), "public");
    EXPECT_EQ(portal_access_to_text(4), "public");
}

// The known texts are read with a default of -1, so a text that was not recognized could not pass
// by accident. "Public" is then read with defaults 1 and 3 to show that the result follows the
// caller's default and not a fixed value.
TEST(PortalAccess, TextToValueFallsBackToTheCallersDefault)
{
    EXPECT_EQ(portal_access_from_text("org", -1), 0);
    EXPECT_EQ(portal_access_from_text("private", -1), 1);
    EXPECT_EQ(portal_access_from_text("public", -1), 2);
    EXPECT_EQ(portal_access_from_text("shared", -1), 3);
    EXPECT_EQ(portal_access_from_text("Public", 1), 1);
    EXPECT_EQ(portal_access_from_text("Public", 3), 3);
    EXPECT_EQ(portal_access_from_text("", 0), 0);
    EXPECT_EQ(portal_access_from_text("everyone", 1), 1);
}

// Unknown text gives -1 because 0 already means partial. A caller has to handle -1 separately, as
// succeeded and Completed both end there.
TEST(PortalJobStatus, KnownTextsAndUnknown)
{
    EXPECT_EQ(portal_job_status_from_text("partial"), 0);
    EXPECT_EQ(portal_job_status_from_text("processing"), 1);
    EXPECT_EQ(portal_job_status_from_text("failed"), 2);
    EXPECT_EQ(portal_job_status_from_text("completed"), 3);
    EXPECT_EQ(portal_job_status_from_text("succeeded"), -1);
    EXPECT_EQ(portal_job_status_from_text("Completed"), -1);
    EXPECT_EQ(portal_job_status_from_text(""), -1);
}

// Both enumerations have the values 0 and 1, so 2 is the first value without a text. The empty
// text is not a name either: it reads back as -1.
TEST(PortalFileTypeAndMode, BothWaysWithUnknowns)
{
    EXPECT_EQ(portal_file_type_to_text(0), "csv");
    EXPECT_EQ(portal_file_type_to_text(1), "shapefile");
    EXPECT_EQ(portal_file_type_to_text(2), "");
    EXPECT_EQ(portal_file_type_to_text(-1), "");
    EXPECT_EQ(portal_file_type_from_text("csv"), 0);
    EXPECT_EQ(portal_file_type_from_text("shapefile"), 1);
    EXPECT_EQ(portal_file_type_from_text("CSV"), -1);
    EXPECT_EQ(portal_file_type_from_text("Shapefile"), -1);

    EXPECT_EQ(portal_mode_to_text(0), "multitenant");
    EXPECT_EQ(portal_mode_to_text(1), "singletenant");
    EXPECT_EQ(portal_mode_to_text(2), "");
    EXPECT_EQ(portal_mode_from_text("multitenant"), 0);
    EXPECT_EQ(portal_mode_from_text("singletenant"), 1);
    EXPECT_EQ(portal_mode_from_text("multiTenant"), -1);
    EXPECT_EQ(portal_mode_from_text(""), -1);
}

// The constants are wrapped in QString so that the comparison is by content.
TEST(PortalValues, RequestWords)
{
    EXPECT_EQ(portal_boolean_text(true), "true");
    EXPECT_EQ(portal_boolean_text(false), "false");
    EXPECT_EQ(QString(portal_value::json), "json");
    EXPECT_EQ(QString(portal_value::pjson), "pjson");
    EXPECT_EQ(QString(portal_value::code), "code");
    EXPECT_EQ(QString(portal_value::authorization_code), "authorization_code");
    EXPECT_EQ(QString(portal_value::client_credentials), "client_credentials");
    EXPECT_EQ(QString(portal_value::refresh_token), "refresh_token");
}

// Reply members whose spelling differs from the public property that reads them.
TEST(PortalKeys, MembersSpelledAsOnTheWire)
{
    EXPECT_EQ(QString(portal_key::encodedServiceURL), "encodedServiceURL");
    EXPECT_EQ(QString(portal_key::serviceurl), "serviceurl");
    EXPECT_EQ(QString(portal_key::estimatedFinishedTime), "estimatedFinishedTime");
    // This key and the next differ only in the case of one letter. JSON member names are
    // case-sensitive, so one cannot replace the other in a lookup.
    EXPECT_EQ(QString(portal_key::itemid), "itemid");
    EXPECT_EQ(QString(portal_key::itemId), "itemId");
    EXPECT_EQ(QString(portal_key::filetype), "filetype");
    EXPECT_EQ(QString(portal_key::allSSL), "allSSL");
    EXPECT_EQ(QString(portal_key::ipCntryCode), "ipCntryCode");
    EXPECT_EQ(QString(portal_key::access_token), "access_token");
}
