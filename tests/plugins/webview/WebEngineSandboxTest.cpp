#include "WebEngineSandbox.h"

#include <gtest/gtest.h>

using VelkitWebView::WebEngineSandbox;

namespace {

struct SandboxCase
{
    const char* name;
    bool root;
    bool disableSandboxSet;
    QString chromiumFlags;
    QStringList arguments;
    bool refused;
};

class WebEngineSandboxTest : public testing::TestWithParam<SandboxCase>
{
};

// The cases the engine itself decides by: it ends the process as root
// unless one of the three ways of turning the sandbox off is used.
TEST_P(WebEngineSandboxTest, RefusedOnlyAsRootWithTheSandboxOn)
{
    const SandboxCase& c = GetParam();
    EXPECT_EQ(WebEngineSandbox::refused(c.root, c.disableSandboxSet, c.chromiumFlags, c.arguments), c.refused);
}

INSTANTIATE_TEST_SUITE_P(Cases, WebEngineSandboxTest,
    testing::Values(
        SandboxCase{ "user", false, false, {}, {}, false },
        SandboxCase{ "root", true, false, {}, { "TallyformforTerrix" }, true },
        SandboxCase{ "rootWithVariable", true, true, {}, {}, false },
        SandboxCase{ "rootWithFlag", true, false, "--disable-gpu  --no-sandbox", {}, false },
        SandboxCase{ "rootWithFlagInsideAnother", true, false, "--no-sandbox-please", {}, true },
        SandboxCase{ "rootWithArgument", true, false, {}, { "TallyformforTerrix", "--no-sandbox" }, false },
        SandboxCase{ "rootWithOtherFlags", true, false, "--ignore-certificate-errors-spki-list=abc", {}, true }),
    [](const testing::TestParamInfo<SandboxCase>& info) { return std::string(info.param.name); });

} // namespace
