/*
 * Checks how a folder is read from a workspace text, and how a base, that folder and a file name
 * are put together into one path. Reading gives an empty text when no folder is named, while
 * joining reports a refused path through its return value.
 */
#include "geocoding/locator/workspace_path.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace workspace_path_test {

TEST(Workspace_path, the_first_path_or_wks_piece_names_the_folder)
{
    struct Case
    {
        std::string text;
        std::string path;
    };
    // The first path or wks piece decides, so the row with PATH and a later wks gives "my data",
    // not "other". Keys ignore case, and a pair of quotes around the value is removed while a lone
    // quote stays.
    for (const Case& c : std::vector<Case> {
             { "", "" },
             { "path=data", "data" },
             { "  PATH = \"my data\" ; wks=(path=other)", "my data" },
             { "kind=folder; wks=(path=/abs/folder)", "/abs/folder" },
             { "Wks = ( kind=x ; path = \"q\" )", "q" },
             { "kind=folder; name=x", "" },
             { "path", "" },
             { "path=\"", "\"" },
             // A ")" that closes nothing names no folder.
             { "path=data)", "" },
             { "kind=x); path=data", "" },
             { std::string(200, '(') + std::string(200, ')'), "" },
         })
        EXPECT_EQ(extract_workspace_path(c.text), c.path) << c.text;
}

TEST(Workspace_path, deeply_nested_workspaces_name_nothing)
{
    // Wrapped from the inside out, so the only path lies below 10,000 levels of brackets.
    std::string text = "path=inner";
    for (int level = 0; level < 10000; ++level)
        text = "wks=(" + text + ")";
    EXPECT_EQ(extract_workspace_path(text), "");
    // Two levels are still followed, so the empty answer above is due to the depth, not to nesting
    // as such.
    EXPECT_EQ(extract_workspace_path("wks=(wks=(path=two))"), "two");
}

TEST(Workspace_path, child_paths_take_both_separators_and_refuse_drives_and_network_paths)
{
    struct Case
    {
        std::string base, folder, name;
        bool openable;
        std::string path;
    };
    // An absolute folder replaces the base, and an absolute name replaces both. Backslashes become
    // "/", and a "/" at the end of the folder is not doubled. "E:/Streets.loc" is refused as a
    // drive path, but "D:Streets.loc" has no separator after the colon and passes as a plain file
    // name.
    for (const Case& c : std::vector<Case> {
             { "/srv/loc", "", "Streets.loc", true, "/srv/loc/Streets.loc" },
             { "/srv/loc", "data", "Streets.loc", true, "/srv/loc/data/Streets.loc" },
             { "/srv/loc", "data\\towns", "Streets.loc", true, "/srv/loc/data/towns/Streets.loc" },
             { "/srv/loc", "/abs/folder", "Streets.loc", true, "/abs/folder/Streets.loc" },
             { "/srv/loc", "\\abs", "Streets.loc", true, "/abs/Streets.loc" },
             { "/srv/loc", "", "/other/Streets.loc", true, "/other/Streets.loc" },
             { "", "", "Streets.loc", true, "Streets.loc" },
             { "rel", "data/", "Streets.loc", true, "rel/data/Streets.loc" },
             { "/srv/loc", "C:\\data", "Streets.loc", false, "" },
             { "/srv/loc", "\\\\server\\share", "Streets.loc", false, "" },
             { "/srv/loc", "", "D:Streets.loc", true, "/srv/loc/D:Streets.loc" },
             { "/srv/loc", "", "E:/Streets.loc", false, "" },
         }) {
        std::string path;
        EXPECT_EQ(resolve_child_path(c.base, c.folder, c.name, path), c.openable) << c.folder << " " << c.name;
        if (c.openable) {
            EXPECT_EQ(path, c.path);
        }
    }
}

} // namespace workspace_path_test
} // namespace Vexa_runtimecore::Geocoding::Testing
