/*
 * Checks the XML tree from both sides: what the reader accepts, cuts or refuses, and what the
 * writer produces in its three layouts. Two helpers carry most tests: read parses a text into an
 * owned tree with its message, and write turns a tree back into text. Several tests chain them,
 * because what is written has to read back as the same tree. The remaining tests build trees node
 * by node and check the limits of the records and the size the writer reports when its buffer is
 * too small.
 */
#include "projection/core/xml/pe_xd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pe_xd_test {

// Frees the whole tree from its root, so only a root may be held in a Tree; a child held in one as
// well would be freed twice.
struct Tree_deleter
{
    void operator()(pe_xd* root) const { pe_xd_free(root); }
};
using Tree = std::unique_ptr<pe_xd, Tree_deleter>;

struct Read
{
    Tree root;
    std::string message;
};

Read read(const char* text)
{
    // Preset to a text no case expects, so a failure that leaves the message unwritten cannot pass
    // for one that was reported.
    char message[256] = "untouched";
    Tree root(pe_xd_from_str(text, message));
    return { std::move(root), message };
}

// Meant for trees whose text fits in 4096 bytes: any result but 0 fails the test, though the
// buffer is still returned.
std::string write(const pe_xd* root, int layout)
{
    char buffer[4096];
    EXPECT_EQ(pe_xd_to_str(buffer, sizeof buffer, root, layout), 0);
    return buffer;
}

TEST(Xml_read, failures_give_their_messages)
{
    // Columns count from 0. In the case of the repeated attribute the second x is the tenth
    // character, so the message says col 9; in the mismatched tag the column is that of the name
    // after "</".
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        { nullptr, "NULL buffer pointer" },
        { "", "Empty buffer" },
        { "  \t  ", "Empty input stream" },
        { "<A><B>", "line 1: col 6: no element found" },
        { "<A></B>", "line 1: col 5: mismatched tag" },
        { "<A/>junk", "line 1: col 4: junk after document element" },
        { "<A x='1' x='2'/>", "line 1: col 9: duplicate attribute" },
    };
    for (const auto& c : cases) {
        const Read result = read(c.text);
        EXPECT_EQ(result.root, nullptr) << (c.text != nullptr ? c.text : "null");
        EXPECT_EQ(result.message, c.message) << (c.text != nullptr ? c.text : "null");
    }
}

TEST(Xml_read, keeps_text_before_the_first_child_and_trims_its_end)
{
    // Blanks before the root are allowed. Attribute names are found whatever their case, and the
    // last argument comes back when there is none.
    const Read leaf = read(" \n\t <LEAF a=\"1\"/>");
    ASSERT_NE(leaf.root, nullptr) << leaf.message;
    EXPECT_EQ(leaf.root->kind, PE_XD_LEAF);
    EXPECT_STREQ(pe_xd_get_attr(leaf.root.get(), "A", nullptr), "1");
    EXPECT_EQ(pe_xd_get_attr(leaf.root.get(), "b", "none"), std::string("none"));

    const Read tree = read("<P>\n  <V>7</V>\n  after\n</P>");
    ASSERT_NE(tree.root, nullptr) << tree.message;
    EXPECT_EQ(tree.root->kind, PE_XD_ELEMENT);
    // The line break before the child is trimmed to nothing, and "after", which follows the child,
    // is not kept at all.
    EXPECT_STREQ(tree.root->text, "");
    ASSERT_NE(tree.root->child, nullptr);
    EXPECT_EQ(tree.root->child->kind, PE_XD_LEAF);
    EXPECT_STREQ(tree.root->child->text, "7");
    EXPECT_EQ(tree.root->child->next, nullptr);

    const Read kept = read("<P>  x  <C/></P>");
    ASSERT_NE(kept.root, nullptr);
    // Only the end is trimmed: the two leading blanks stay.
    EXPECT_STREQ(kept.root->text, "  x");
    EXPECT_EQ(pe_xd_find(kept.root.get(), "c"), kept.root->child);
}

// The read ends at the root's own end tag and the end of the text, whatever
// the names inside and wherever the 1 KB chunks end: an inner element named
// like the root closes only itself, and what is not well formed is refused.
TEST(Xml_read, ends_only_with_the_root_and_the_text)
{
    // Longer than one chunk, so the end of the root, or the junk after it, falls in a later chunk
    // than the start. The columns follow from it: <A><B/> is 7 characters and 7 + 1100 = 1107.
    const std::string pad(1100, ' ');
    const struct
    {
        std::string text;
        const char* message; // null: read
    } cases[] = {
        { "<A><A><B/></A><C x=\"1\">", "line 1: col 23: no element found" },
        { "<A><A><B/></A>", "line 1: col 14: no element found" },
        { "<A><B/>" + pad, "line 1: col 1107: no element found" },
        { "<A><B/></A>" + pad + "junk", "line 1: col 1111: junk after document element" },
        { "<A><A><B/></A>" + pad + "<C/></A>", nullptr },
        { "<A>" + pad + "<B/>" + pad + "<C/></A>\n\t ", nullptr },
    };
    for (const auto& c : cases) {
        const Read result = read(c.text.c_str());
        if (c.message != nullptr) {
            EXPECT_EQ(result.root, nullptr) << c.text;
            EXPECT_EQ(result.message, c.message) << c.text;
            continue;
        }
        ASSERT_NE(result.root, nullptr) << c.text << ": " << result.message;
        // Both accepted texts give the root exactly two children, the second named C. Were the
        // inner </A> taken for the root's end, C would be missing.
        const pe_xd* first = result.root->child;
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->next, nullptr) << c.text;
        EXPECT_STREQ(first->next->name, "C");
        EXPECT_EQ(first->next->next, nullptr);
    }
}

TEST(Xml_read, limits_of_the_records)
{
    const std::string long_text = "<A>" + std::string(1500, 'x') + "</A>";
    const Read text = read(long_text.c_str());
    ASSERT_NE(text.root, nullptr);
    // Text is cut to 1023 bytes and the document is still read.
    EXPECT_EQ(std::string(text.root->text).size(), 1023u);
    // A cut never splits a character, and nothing after the cut is taken.
    const std::string wide_text = "<A>" + std::string(1022, 'x') + "\xc3\xa9" + "y</A>";
    const Read wide = read(wide_text.c_str());
    ASSERT_NE(wide.root, nullptr);
    EXPECT_EQ(std::string(wide.root->text), std::string(1022, 'x'));

    // A value that does not fit is not cut like text: its attribute is left out whole, and the
    // next one is still read.
    const std::string long_value = "<A v=\"" + std::string(1024, 'v') + "\" w=\"1\"/>";
    const Read value = read(long_value.c_str());
    ASSERT_NE(value.root, nullptr);
    EXPECT_EQ(pe_xd_get_attr(value.root.get(), "v", nullptr), nullptr);
    EXPECT_STREQ(pe_xd_get_attr(value.root.get(), "w", nullptr), "1");

    // A name the record cannot hold refuses the document.
    const std::string long_name = "<A><" + std::string(64, 'N') + "/></A>";
    EXPECT_EQ(read(long_name.c_str()).root, nullptr);
    const std::string fitting = "<A><" + std::string(63, 'N') + "/></A>";
    EXPECT_NE(read(fitting.c_str()).root, nullptr);
}

// No entity of another document is ever fetched.
TEST(Xml_read, external_entities_are_not_loaded)
{
    // One text for each way to name an outside document: a general entity used in the content, an
    // external subset, and a parameter entity inside the subset.
    const char* texts[] = {
        "<!DOCTYPE A [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><A>&e;</A>",
        "<!DOCTYPE A SYSTEM \"file:///etc/hostname\"><A/>",
        "<!DOCTYPE A [<!ENTITY % p SYSTEM \"file:///etc/hostname\"> %p;]><A/>",
    };
    for (const char* text : texts) {
        const Read result = read(text);
        // The reader may refuse the document or read it with the entity left empty; either way no
        // outside text reaches the tree.
        if (result.root != nullptr) {
            EXPECT_STREQ(result.root->text, "") << text;
        }
    }
}

TEST(Xml_write, layouts_and_escaping)
{
    Tree a(pe_xd_new_element("A"));
    // The tab is written as &#x09; because an XML reader turns a raw tab in an attribute value
    // into a blank.
    ASSERT_EQ(pe_xd_add_attr(a.get(), "name", "a<b \"q\" & 'x'\t"), 0);
    // The tree takes over the new children, so they are not freed on their own.
    pe_xd_add_child(a.get(), pe_xd_new_leaf("B", "1.5"));
    pe_xd_add_child(a.get(), pe_xd_new_leaf_upper("empty", nullptr));
    // Layout 1 indents by one blank a level, layout 2 by one tab, and both end in a line break;
    // layout 0 adds nothing. A leaf without text closes itself.
    EXPECT_EQ(write(a.get(), 1),
        "<A name=\"a&lt;b &quot;q&quot; &amp; &apos;x&apos;&#x09;\">\n <B>1.5</B>\n <EMPTY/>\n</A>\n");
    EXPECT_EQ(write(a.get(), 0), "<A name=\"a&lt;b &quot;q&quot; &amp; &apos;x&apos;&#x09;\"><B>1.5</B><EMPTY/></A>");
    EXPECT_EQ(write(a.get(), 2),
        "<A name=\"a&lt;b &quot;q&quot; &amp; &apos;x&apos;&#x09;\">\n\t<B>1.5</B>\n\t<EMPTY/>\n</A>\n");
    // What was written reads back to the same tree.
    const Read back = read(write(a.get(), 1).c_str());
    ASSERT_NE(back.root, nullptr) << back.message;
    EXPECT_STREQ(pe_xd_get_attr(back.root.get(), "name", nullptr), "a<b \"q\" & 'x'\t");
    EXPECT_EQ(write(back.root.get(), 1), write(a.get(), 1));
}

// Text beside child elements, and the text of a root without children, is
// written right after the start tag in every layout, so writing and reading
// again keeps it as it was.
TEST(Xml_write, text_beside_children_survives_every_layout)
{
    for (const char* text : { "<A>t<B/></A>", "<A>  lead<B>1</B><C/></A>", "<A>t</A>", "<A><B>x<C/></B></A>" }) {
        const Read first = read(text);
        ASSERT_NE(first.root, nullptr) << text;
        for (int layout : { 0, 1, 2 }) {
            const std::string written = write(first.root.get(), layout);
            const Read back = read(written.c_str());
            ASSERT_NE(back.root, nullptr) << written;
            // Comparing in layout 0 exposes any indentation that was read back as text, since that
            // layout adds no blanks of its own.
            EXPECT_EQ(write(back.root.get(), 0), write(first.root.get(), 0)) << text << " layout " << layout;
            // Writing again in the same layout must change nothing, or repeated saves would make
            // the text grow.
            EXPECT_EQ(write(back.root.get(), layout), written) << text << " layout " << layout;
        }
    }
    const Read mixed = read("<A>t<B/></A>");
    ASSERT_NE(mixed.root, nullptr);
    EXPECT_EQ(write(mixed.root.get(), 1), "<A>t\n <B/>\n</A>\n");
    EXPECT_EQ(write(mixed.root.get(), 2), "<A>t\n\t<B/>\n</A>\n");
}

TEST(Xml_write, size_protocol_and_refused_control_bytes)
{
    Tree a(pe_xd_new_leaf("ABCDEFGHI", "01234567890123456"));
    char buffer[10];
    const std::string whole = "<ABCDEFGHI>01234567890123456</ABCDEFGHI>";
    ASSERT_EQ(whole.size(), 40u);
    // Written as an outermost element on one line.
    EXPECT_EQ(pe_xd_to_str(buffer, sizeof buffer, a.get(), 0), 40);
    EXPECT_STREQ(buffer, "<ABCDEFGH");
    EXPECT_EQ(pe_xd_to_str(nullptr, 10, a.get(), 0), -1);
    EXPECT_EQ(pe_xd_to_str(buffer, sizeof buffer, nullptr, 0), -1);

    // Control bytes cannot be written so that they read back: refused.
    for (const char* text : { "a\x01z", "a\x1bz", "a\x7fz" }) {
        // A leaf can be built with such a byte; it is the writer that refuses it.
        Tree leaf(pe_xd_new_leaf("A", text));
        char out[64];
        EXPECT_EQ(pe_xd_to_str(out, sizeof out, leaf.get(), 0), -1) << static_cast<int>(text[1]);
    }
}

TEST(Xml_tree, constructors_refuse_what_the_records_cannot_hold)
{
    EXPECT_EQ(pe_xd_new_element(""), nullptr);
    // A name of 64 bytes or a text of 1024 leaves no room for the terminator. The constructors
    // refuse both, whereas the reader cuts long text.
    EXPECT_EQ(pe_xd_new_element(std::string(64, 'n').c_str()), nullptr);
    EXPECT_EQ(pe_xd_new_leaf("A", std::string(1024, 't').c_str()), nullptr);
    Tree a(pe_xd_new_element_upper("geogcs"));
    EXPECT_STREQ(a->name, "GEOGCS");
    EXPECT_EQ(pe_xd_add_attr(a.get(), "", "v"), -1);
    EXPECT_EQ(pe_xd_add_attr(nullptr, "n", "v"), -1);
    // Appending to an empty list returns the node itself as the new head, so callers must keep the
    // result.
    EXPECT_EQ(pe_xd_append(nullptr, a.get()), a.get());
}

} // namespace pe_xd_test
