/*
 * Checks the reader that turns an XML text into a flat map from element paths to text values.
 * Small documents with written-out results fix the naming rule, the faults and the depth limit.
 * Configuration files are then compared with an independent result: expat builds an element tree,
 * and flatten_expat() names its leaves by the same rule. Both sides end as a Flat map, so one
 * comparison covers the paths and the values together.
 */
#include "map_renderer/tiles/read_xml_properties.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace read_xml_properties_test {

using namespace Vexa_runtimecore;
using Map_renderer::read_xml_properties;
using Map_renderer::Xml_property_map;
using Flat = std::map<std::string, std::string>;

Flat flatten(const Xml_property_map& properties)
{
    Flat flat;
    // The reader must store each value as a std::string: any other type makes any_cast throw.
    for (const auto& [path, value] : properties)
        flat[path] = std::any_cast<std::string>(value);
    return flat;
}

struct Read
{
    bool ok;
    Flat values;
};

Read read(const std::string& document)
{
    // The map starts with an entry no document yields. No expected result holds "/stale", so the
    // reader has to clear the map, on failure too.
    Xml_property_map properties { { "/stale", std::string("x") } };
    const bool ok = read_xml_properties(document, properties);
    return { ok, flatten(properties) };
}

struct Case
{
    const char* document;
    bool ok;
    Flat values;
};

// A name gets an index from the first sibling whose name comes again later; siblings before it
// stay bare, as "/a/c" does ahead of two b elements. Attributes leave no trace in the result.
// Among the faults, "<a><b>1</b></a><c" keeps /a/b, but "<a><b>1</b><c", where a isn't closed,
// yields nothing.
TEST(read_xml_properties, paths_indexes_values_and_faults)
{
    const std::vector<Case> cases = {
        { "<a><b>1</b><b>2</b><b>3</b></a>", true, { { "/a/b/0", "1" }, { "/a/b/1", "2" }, { "/a/b/2", "3" } } },
        { "<a><b>1</b></a>", true, { { "/a/b", "1" } } },
        // The index counts on over a following sibling of another name.
        { "<a><b>1</b><b>2</b><c>3</c></a>", true, { { "/a/b/0", "1" }, { "/a/b/1", "2" }, { "/a/c/2", "3" } } },
        { "<a><c>0</c><b>1</b><b>2</b></a>", true, { { "/a/c", "0" }, { "/a/b/0", "1" }, { "/a/b/1", "2" } } },
        { "<a><b k=\"1\">x</b><b k=\"2\">y</b></a>", true, { { "/a/b/0", "x" }, { "/a/b/1", "y" } } },
        { "<a>a&quot;b&quot;</a>", true, { { "/a", "a\"b\"" } } },
        { "<a>\n  <b> x  y </b>\n\t<c></c>\n</a>", true, { { "/a/b", " x  y " }, { "/a/c", "" } } },
        // Names end at any blank, not only at a space.
        { "<a\tk=\"1\"><b\nk=\"2\">v</b><b\r\nk=\"3\">w</b></a>", true, { { "/a/b/0", "v" }, { "/a/b/1", "w" } } },
        { "<?xml version=\"1.0\"?>\n<a><b>v</b></a>", true, { { "/a/b", "v" } } },
        { "", true, {} },
        { "no elements", true, {} },
        // Faults: values read before them stay.
        { "<a><b>1</b><!-- note --></a>", false, { { "/a/b", "1" } } },
        { "<a><b/><c>1</c></a>", false, {} },
        { "<a><b>1</b><c>2</a>", false, { { "/a/b", "1" } } },
        { "<a><b>1</b></a><c", false, { { "/a/b", "1" } } },
        { "<a><b>1</b><c", false, {} },
        { "<a><b<c>1</b<c></a>", false, {} },
        { "<a>1</a><b>2", false, { { "/a", "1" } } },
    };
    for (const auto& c : cases) {
        // Names the document in the failure message, as the loop shares its lines among the cases.
        SCOPED_TRACE(c.document);
        const auto result = read(c.document);
        EXPECT_EQ(result.ok, c.ok);
        EXPECT_EQ(result.values, c.values);
    }
}

// Elements of distinct names, one inside the other: the reader never nests
// an element in one of the same name (its content would end at the inner
// closing tag).
std::string nested(int depth)
{
    std::string document;
    for (int level = 0; level < depth; ++level)
        document += "<e" + std::to_string(level) + ">";
    document += "v";
    for (int level = depth - 1; level >= 0; --level)
        document += "</e" + std::to_string(level) + ">";
    return document;
}

TEST(read_xml_properties, elements_nest_at_most_64_deep)
{
    std::string path;
    // The expected path of the one value, /e0/e1 and so on to /e63.
    for (int level = 0; level < 64; ++level)
        path += "/e" + std::to_string(level);
    const auto deepest = read(nested(64));
    EXPECT_TRUE(deepest.ok);
    EXPECT_EQ(deepest.values, (Flat { { path, "v" } }));
    // One level more than the limit fails and leaves no values, since the sole text lies below it.
    const auto deeper = read(nested(65));
    EXPECT_FALSE(deeper.ok);
    EXPECT_TRUE(deeper.values.empty());
    // A hostile depth fails at the limit instead of exhausting the stack.
    EXPECT_FALSE(read(nested(200000)).ok);
    // The same name nested closes at the inner closing tag.
    EXPECT_FALSE(read("<e><e>v</e></e>").ok);
}

TEST(read_xml_properties, many_siblings_are_indexed_in_order)
{
    std::string document = "<r>";
    // Pair i puts t at index 2i and u at 2i + 1. The first t is repeated, so indexing starts at 0
    // and goes on through the u elements, whose names are unique. The last pair, i = 49999, gets
    // 99998 and 99999.
    for (int i = 0; i < 50000; ++i)
        document += "<t>" + std::to_string(i) + "</t><u" + std::to_string(i) + ">x</u" + std::to_string(i) + ">";
    document += "</r>";
    const auto result = read(document);
    // Ends the test on failure, before at() could throw on a missing path.
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.values.size(), 100000u);
    EXPECT_EQ(result.values.at("/r/t/0"), "0");
    EXPECT_EQ(result.values.at("/r/u0/1"), "x");
    EXPECT_EQ(result.values.at("/r/t/99998"), "49999");
    EXPECT_EQ(result.values.at("/r/u49999/99999"), "x");
}

// The oracle: expat's element tree flattened by the same naming rule. A
// sibling is indexed from the first one whose name a later sibling repeats;
// an element without child elements holds its whole text.
struct Element
{
    std::string name;
    std::string text;
    std::vector<std::unique_ptr<Element>> children;
};

// Receives expat's callbacks. The root is a nameless element above the document's own, and open is
// the stack of elements not yet closed, with the innermost last. Because open points at the root
// inside the same object, a copy or move would leave it pointing at the old one.
struct Expat_tree
{
    Element root;
    std::vector<Element*> open { &root };

    static void start(void* data, const XML_Char* name, const XML_Char**)
    {
        auto* tree = static_cast<Expat_tree*>(data);
        auto child = std::make_unique<Element>();
        child->name = name;
        // The raw pointer stays valid when the children vector grows: the vector moves the
        // unique_ptr, not the element.
        Element* raw = child.get();
        tree->open.back()->children.push_back(std::move(child));
        tree->open.push_back(raw);
    }
    static void end(void* data, const XML_Char*) { static_cast<Expat_tree*>(data)->open.pop_back(); }
    static void text(void* data, const XML_Char* s, int length)
    {
        // Appended, since expat may hand over one text in several pieces.
        static_cast<Expat_tree*>(data)->open.back()->text.append(s, static_cast<std::size_t>(length));
    }
};

// Once repeated is set it stays set for the rest of the siblings, and the counter counts on. For
// b, b, c the first b finds a later b, which gives b/0, b/1 and c/2.
void flatten_expat(const Element& parent, const std::string& prefix, Flat& flat)
{
    bool repeated = false;
    int counter = 0;
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
        const Element& child = *parent.children[i];
        // Looks just at later siblings, and no more after the first repeat.
        for (std::size_t j = i + 1; !repeated && j < parent.children.size(); ++j)
            repeated = parent.children[j]->name == child.name;
        std::string path = prefix + "/" + child.name;
        if (repeated)
            path += "/" + std::to_string(counter++);
        // Text beside child elements, such as the blanks of an indented file, is dropped.
        if (child.children.empty())
            flat[path] = child.text;
        else
            flatten_expat(child, path, flat);
    }
}

Flat expat_values(const std::string& document)
{
    Expat_tree tree;
    std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    XML_SetUserData(parser.get(), &tree);
    XML_SetElementHandler(parser.get(), &Expat_tree::start, &Expat_tree::end);
    XML_SetCharacterDataHandler(parser.get(), &Expat_tree::text);
    // The final 1 says that this is the whole document, so expat also reports elements left open.
    EXPECT_EQ(XML_Parse(parser.get(), document.data(), static_cast<int>(document.size()), 1), XML_STATUS_OK);
    Flat flat;
    // The empty prefix makes the document element "a" come out as "/a".
    flatten_expat(tree.root, "", flat);
    return flat;
}

TEST(read_xml_properties, configuration_cases_read_as_expat_reads_them)
{
    int cases = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TILE_CONF_XML_CASE_DIR)) {
        SCOPED_TRACE(entry.path().string());
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto result = read(document);
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(result.values, expat_values(document));
        ++cases;
    }
    // A folder without cases would otherwise pass with nothing compared.
    ASSERT_GT(cases, 0);
}

TEST(read_xml_properties, configuration_paths_the_cache_layer_reads)
{
    std::ifstream file(std::string(TILE_CONF_XML_CASE_DIR) + "/two_levels.xml", std::ios::binary);
    const std::string document((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto values = read(document).values;
    EXPECT_EQ(values.at("/CacheInfo/TileCacheInfo/TileCols"), "256");
    EXPECT_EQ(values.at("/CacheInfo/TileCacheInfo/DPI"), "96");
    EXPECT_EQ(values.at("/CacheInfo/CacheStorageInfo/PacketSize"), "128");
    // Indexes count from 0, so this is the second LODInfo.
    EXPECT_EQ(values.at("/CacheInfo/TileCacheInfo/LODInfos/LODInfo/1/LevelID"), "1");
    // Values stay text: the digits are compared as written, with no rounding through a double.
    EXPECT_EQ(values.at("/CacheInfo/TileCacheInfo/TileOrigin/X"), "-20037508.342787001");
}

} // namespace read_xml_properties_test
