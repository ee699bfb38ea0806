// The workspace item: its DEWorkspace document byte for byte, the optional
// elements in their order, device ids as hexadecimal text, and the location
// check before a sync copy.

#include "geodatabase/definitions/Workspace_definition.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

namespace Workspace_definition_test {

namespace Common = Vexa_runtimecore::Common;
namespace Gdb = Vexa_runtimecore::Geodatabase;

// A definition with nothing set still writes its mandatory children and an empty Realm, while
// User, Path and DeviceID are left out. The start tag is 43 characters long, and the namespace
// check below relies on that length when it swaps the tag for a longer one.
constexpr char new_document[]
    = "<DEWorkspace xsi:type=\"typens:DEWorkspace\"><CatalogPath>\\</CatalogPath><Name></Name>"
      "<ChildrenExpanded>false</ChildrenExpanded><WorkspaceType>vexaLocalDatabaseWorkspace</WorkspaceType>"
      "<WorkspaceFactoryProgID /><ConnectionString /><ConnectionInfo xsi:nil=\"true\" />"
      "<Domains xsi:type=\"typens:ArrayOfDomain\" /><MajorVersion>3</MajorVersion><MinorVersion>0</MinorVersion>"
      "<BugfixVersion>0</BugfixVersion><Realm /></DEWorkspace>";

// Everything of a document up to and including BugfixVersion.
constexpr char versions_prefix[]
    = "<typens:DEWorkspace xsi:type=\"x\"><CatalogPath>\\</CatalogPath><Name></Name>"
      "<ChildrenExpanded>false</ChildrenExpanded><WorkspaceType>vexaLocalDatabaseWorkspace</WorkspaceType>"
      "<WorkspaceFactoryProgID /><ConnectionString /><ConnectionInfo xsi:nil=\"true\" />"
      "<Domains xsi:type=\"typens:ArrayOfDomain\" /><MajorVersion>3</MajorVersion><MinorVersion>1</MinorVersion>"
      "<BugfixVersion>2</BugfixVersion>";

// Both forms of the root go through here: with_namespaces adds the xmlns declarations to the start
// tag and leaves the children as they are. The returned string is a copy that outlives the local
// writer.
std::string written(const Gdb::Workspace_definition& workspace, bool with_namespaces)
{
    Gdb::Xml_item_writer writer;
    workspace.write_xml(writer, with_namespaces);
    return std::string(writer.text());
}

// The reader walks the caller's characters in place, so document has to live until read_xml
// returns. Callers pass temporaries and inspect the result afterwards, so the definition must hold
// its own copies of what it read. Exceptions pass through, which the malformed cases rely on.
Gdb::Workspace_definition read(const std::string& document)
{
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    Gdb::Workspace_definition workspace;
    workspace.read_xml(reader);
    return workspace;
}

TEST(Workspace_definition, a_new_definition_writes_its_document_byte_for_byte)
{
    const Gdb::Workspace_definition workspace;
    EXPECT_EQ(workspace.item_type(), 1);
    // name() gives Workspace although the document's Name element is empty, so the two must not be
    // taken for one value.
    EXPECT_EQ(workspace.name(), "Workspace");
    EXPECT_TRUE(workspace.previous_name().empty());
    EXPECT_EQ(workspace.dsid(), -1);
    EXPECT_EQ(written(workspace, false), new_document);
    // substr(43) drops the short start tag and keeps the text from CatalogPath on; if that tag in
    // new_document changes length, this number has to follow.
    EXPECT_EQ(written(workspace, true),
        "<DEWorkspace xsi:type=\"typens:DEWorkspace\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:typens=\"http://www.vexa.com/schemas/Vexa/10.1\">"
            + std::string(new_document).substr(43));

    const Gdb::Workspace_definition back = read(written(workspace, true));
    EXPECT_EQ(back.major_version(), 3);
    EXPECT_EQ(back.minor_version(), 0);
    EXPECT_EQ(back.bugfix_version(), 0);
    // The backslash in CatalogPath does not end up in path(), which belongs to the optional Path
    // element and stays empty here.
    EXPECT_TRUE(back.user().empty() && back.realm().empty() && back.path().empty() && back.device_id().empty());

    const Gdb::Catalog_values values = workspace.catalog_values();
    EXPECT_TRUE(values.path.empty() && values.info_1.empty() && values.info_2.empty() && values.text_1.empty()
        && values.text_2.empty());
    EXPECT_EQ(values.subtype_1, -1);
    EXPECT_EQ(values.subtype_2, -1);
    EXPECT_EQ(values.properties, 0);
}

TEST(Workspace_definition, optional_elements_are_written_when_set_and_read_in_their_order)
{
    // Realm stays unset and still appears as an empty element in front of User, whereas an unset
    // User, Path or DeviceID would be absent.
    Gdb::Workspace_definition workspace;
    workspace.set_user("ann & bob");
    workspace.set_path("/data/field.geodatabase");
    // Each byte becomes two upper-case digits, so 0x0A keeps its leading zero and the pair is
    // written as 0AFF.
    workspace.set_device_id({ 0x0A, 0xFF });
    const std::string document = written(workspace, false);
    EXPECT_NE(document.find("<BugfixVersion>0</BugfixVersion><Realm /><User>ann &amp; bob</User>"
                            "<Path>/data/field.geodatabase</Path><DeviceID>0AFF</DeviceID></DEWorkspace>"),
        std::string::npos)
        << document;
    const Gdb::Workspace_definition back = read(document);
    EXPECT_TRUE(back.realm().empty());
    EXPECT_EQ(back.user(), "ann & bob");
    EXPECT_EQ(back.path(), "/data/field.geodatabase");
    EXPECT_EQ(back.device_id(), (std::vector<std::uint8_t> { 0x0A, 0xFF }));

    struct Case
    {
        const char* rest;
        const char* realm;
        const char* user;
        std::vector<std::uint8_t> device_id;
    };
    // Each rest continues versions_prefix right after BugfixVersion and has to close the root
    // under the same prefixed name. The first row shows that BugfixVersion may be the last child.
    // The second skips User and Path, which is allowed while the order holds, and its lower-case
    // 0aff gives the same bytes as 0AFF.
    const Case cases[] = {
        { "</typens:DEWorkspace>", "", "", {} },
        { "<Realm>r</Realm><DeviceID>0aff</DeviceID></typens:DEWorkspace>", "r", "", { 0x0A, 0xFF } },
        // User before Realm: the User is read, the Realm after it is not.
        { "<User>u</User><Realm>r</Realm></typens:DEWorkspace>", "", "u", {} },
        // An element out of order ends the optional part.
        { "<Other/><User>u</User></typens:DEWorkspace>", "", "", {} },
        { "<Realm></Realm><User/><Path/><DeviceID/></typens:DEWorkspace>", "", "", {} },
    };
    for (const Case& c : cases) {
        const Gdb::Workspace_definition read_back = read(std::string(versions_prefix) + c.rest);
        // The prefix holds version 3.1.2 where a new definition has 3.0.0, so these two checks
        // would fail if the elements were skipped and the defaults left standing.
        EXPECT_EQ(read_back.minor_version(), 1) << c.rest;
        EXPECT_EQ(read_back.bugfix_version(), 2) << c.rest;
        EXPECT_EQ(read_back.realm(), c.realm) << c.rest;
        EXPECT_EQ(read_back.user(), c.user) << c.rest;
        EXPECT_EQ(read_back.device_id(), c.device_id) << c.rest;
    }
}

TEST(Workspace_definition, malformed_documents_are_refused)
{
    const std::string whole = new_document;
    // The first root name is the right one plus a letter, the second root has no children, and the
    // third lacks Name between CatalogPath and ChildrenExpanded. The fourth is cut in front of
    // BugfixVersion, which leaves MinorVersion as the last child.
    const std::string cases[] = {
        "<DEWorkspaces><CatalogPath/></DEWorkspaces>",
        "<DEWorkspace />",
        // A mandatory child missing.
        "<DEWorkspace><CatalogPath>\\</CatalogPath><ChildrenExpanded>false</ChildrenExpanded></DEWorkspace>",
        // The last mandatory element without a following sibling.
        std::string(versions_prefix).substr(0, std::string(versions_prefix).find("<BugfixVersion>"))
            + "</typens:DEWorkspace>",
        // Half a byte of device id.
        std::string(versions_prefix) + "<DeviceID>0AF</DeviceID></typens:DEWorkspace>",
    };
    for (const std::string& document : cases)
        EXPECT_THROW(read(document), Gdb::Bad_xml_exception) << document;
    // The digit count is even here, so the failure comes from the letter G and has another
    // exception type than the odd-length 0AF above.
    EXPECT_THROW(read(std::string(versions_prefix) + "<DeviceID>0G</DeviceID></typens:DEWorkspace>"),
        Common::Invalid_argument_exception);
    // Runs from the empty document to one that lacks just its final character. The full length is
    // left out because the document is complete there.
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        EXPECT_THROW(read(whole.substr(0, cut)), Gdb::Bad_xml_exception) << cut;
}

TEST(Workspace_definition, matches_its_registered_location)
{
    const std::vector<std::uint8_t> device = { 1, 2, 3 };
    // With neither a path nor a device id set there is nothing to compare against, so even an
    // empty location matches.
    const Gdb::Workspace_definition unregistered;
    EXPECT_TRUE(unregistered.matches_location("/any", device));
    EXPECT_TRUE(unregistered.matches_location("", {}));

    Gdb::Workspace_definition registered;
    registered.set_path("/data/a.geodatabase");
    registered.set_device_id(device);
    EXPECT_TRUE(registered.matches_location("/data/a.geodatabase", device));
    // Path and device id both have to agree, and exactly: the path comparison is case-sensitive,
    // and { 1, 2 } does not match as a leading part of { 1, 2, 3 }.
    EXPECT_FALSE(registered.matches_location("/data/a.geodatabase", {}));
    EXPECT_FALSE(registered.matches_location("/data/A.geodatabase", device));
    EXPECT_FALSE(registered.matches_location("/data/a.geodatabase", { 1, 2 }));

    // A path alone is enough to count as registered. The unset device id is then compared as it
    // stands, and empty does not equal { 1, 2, 3 }.
    Gdb::Workspace_definition path_only;
    path_only.set_path("/data/a.geodatabase");
    EXPECT_FALSE(path_only.matches_location("/data/a.geodatabase", device));
}

} // namespace Workspace_definition_test
