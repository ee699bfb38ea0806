#include "geocoding/search/Dictionary_tree.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "tree_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace Dictionary_tree_test {

namespace Geocoding = Vexa_runtimecore::Geocoding;
using Geocoding::Tree_cursor;
using geocoding_test::node_values;

// The key ending at the cursor reached by walking `key`, or -1.
std::int64_t walk(const Geocoding::Dictionary_tree& tree, const std::u16string& key)
{
    Tree_cursor cursor = tree.root_cursor();
    for (char16_t c : key)
        if (!tree.find_arc(cursor, c, cursor))
            return -1;
    return tree.ends_key(cursor) ? std::int64_t(tree.ending_key(cursor)) : -1;
}

TEST(Dictionary_tree, build_tree_writes_the_published_array_for_AB_and_AC)
{
    const auto tree = Geocoding::build_tree({ u"AB", u"AC" });
    EXPECT_EQ(node_values(*tree),
        (std::vector<std::uint32_t> {
            24, 0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 9, 0, 1, 2, 66, 67, 4, 12, 0, 1, 1, 65, 17 }));
    EXPECT_EQ(tree->key_count(), 2u);
    EXPECT_EQ(tree->root(), 24u);
    EXPECT_EQ(tree->own_bytes(), 32u + 4 * 29);
    EXPECT_EQ(walk(*tree, u"AB"), 0);
    EXPECT_EQ(walk(*tree, u"AC"), 1);
    EXPECT_EQ(walk(*tree, u"A"), -1);
    EXPECT_EQ(walk(*tree, u"AD"), -1);
}

TEST(Dictionary_tree, a_key_that_prefixes_another_takes_the_first_arc)
{
    const auto tree = Geocoding::build_tree({ u"A", u"AB", u"B" });
    const Tree_cursor root = tree->root_cursor();
    ASSERT_EQ(tree->arc_count(root), 2u);
    EXPECT_EQ(tree->arc_label(root, 0), u'A');
    EXPECT_EQ(tree->arc_label(root, 1), u'B');
    const Tree_cursor a = tree->follow_arc(root, 0);
    const Tree_cursor b = tree->follow_arc(root, 1);
    EXPECT_EQ(tree->lo(a.node), 0u);
    EXPECT_EQ(tree->hi(a.node), 1u);
    EXPECT_EQ(tree->lo(b.node), 2u);
    EXPECT_EQ(tree->hi(b.node), 2u);
    ASSERT_EQ(tree->arc_count(a), 2u);
    EXPECT_EQ(tree->arc_label(a, 0), 0); // end of key A
    EXPECT_EQ(tree->lo(tree->follow_arc(a, 0).node), 0u);
    EXPECT_EQ(tree->arc_label(a, 1), u'B');
    // AB ends where its group has one key: a single-key node with the tail 0.
    const Tree_cursor ab = tree->follow_arc(a, 1);
    EXPECT_TRUE(tree->is_single_key(ab));
    EXPECT_EQ(tree->at(ab.node + 2), 1u);
    EXPECT_EQ(tree->at(ab.node + 3), 0u);
    EXPECT_EQ(walk(*tree, u"A"), 0);
    EXPECT_EQ(walk(*tree, u"AB"), 1);
    EXPECT_EQ(walk(*tree, u"B"), 2);
}

TEST(Dictionary_tree, tails_of_one_key_and_the_empty_key)
{
    const auto tree = Geocoding::build_tree({ u"MAIN" });
    Tree_cursor cursor = tree->root_cursor();
    EXPECT_TRUE(tree->is_single_key(cursor));
    for (char16_t c : std::u16string(u"MAIN")) {
        EXPECT_EQ(tree->arc_count(cursor), 1u);
        EXPECT_EQ(tree->arc_label(cursor, 0), c);
        Tree_cursor wrong;
        EXPECT_FALSE(tree->find_arc(cursor, c + 1, wrong));
        ASSERT_TRUE(tree->find_arc(cursor, c, cursor));
        EXPECT_EQ(tree->cursor_char(cursor), c);
    }
    EXPECT_EQ(tree->arc_count(cursor), 1u);
    EXPECT_EQ(tree->arc_label(cursor, 0), 0);
    // Character 0 at the tail's end moves past the tail.
    Tree_cursor past;
    ASSERT_TRUE(tree->find_arc(cursor, 0, past));
    EXPECT_EQ(past.tail_position, 4);
    EXPECT_EQ(tree->cursor_char(past), 0);
    EXPECT_EQ(tree->lo(past.node), 0u);

    // The only key empty: the builder gives a single-key node whose tail is
    // the end of key; a file may hold the bare leaf [0, 0, 0]. Both answer
    // the end of key at the root.
    const auto built = Geocoding::build_tree({ u"" });
    EXPECT_EQ(node_values(*built), (std::vector<std::uint32_t> { 4, 0, 0, 0, 0, 0, 1, 0, 1 }));
    const auto leaf = geocoding_test::load_tree_from_container({ 1, 0, 0, 0 }, true);
    for (const auto* empty : { built.get(), leaf.get() }) {
        const Tree_cursor root = empty->root_cursor();
        EXPECT_EQ(empty->key_count(), 1u);
        EXPECT_EQ(empty->arc_count(root), 1u);
        EXPECT_EQ(empty->arc_label(root, 0), 0);
        EXPECT_EQ(walk(*empty, u""), 0);
        EXPECT_EQ(walk(*empty, u"A"), -1);
    }
}

TEST(Dictionary_tree, a_dictionary_part_answers_alike_in_memory_and_through_its_storage)
{
    std::vector<std::u16string> keys;
    std::mt19937 random(5);
    for (int i = 0; i < 400; ++i) {
        std::u16string key;
        const int length = 1 + random() % 9;
        for (int j = 0; j < length; ++j)
            key += static_cast<char16_t>(u'A' + random() % 6);
        keys.push_back(key);
    }
    keys = geocoding_test::sorted_unique(keys);
    const auto built = Geocoding::build_tree(keys);
    const auto values = node_values(*built);
    std::uint32_t number = 0;
    const auto in_memory = geocoding_test::load_tree_from_container(values, true, 42, &number);
    const auto on_storage = geocoding_test::load_tree_from_container(values, false);
    EXPECT_EQ(number, 42u);
    EXPECT_EQ(node_values(*in_memory), values);
    EXPECT_EQ(in_memory->own_bytes(), 32u + 4 * values.size());
    EXPECT_EQ(on_storage->own_bytes(), 32u);
    EXPECT_NE(on_storage->get_inner_consumer(), nullptr);
    EXPECT_EQ(in_memory->get_inner_consumer(), nullptr);
    for (const auto* tree : { in_memory.get(), on_storage.get() }) {
        ASSERT_EQ(tree->key_count(), keys.size());
        for (std::uint32_t id = 0; id < keys.size(); ++id)
            EXPECT_EQ(walk(*tree, keys[id]), id);
        EXPECT_EQ(walk(*tree, u"AAAAAAAAAA"), -1);
    }
}

TEST(Dictionary_tree, a_broken_array_is_refused_or_fails_where_it_is_read)
{
    using Values = std::vector<std::uint32_t>;
    const Values good = node_values(*Geocoding::build_tree({ u"AB", u"AC" }));
    // Refused at load: no root, a root past the end, a root range that does
    // not start at 0, a key count beyond the array, k beyond the array.
    std::vector<Values> refused = { { 5 }, { 24, 0, 0 }, good, good, good };
    refused[2][24] = 1;
    refused[3][25] = 1000;
    refused[4][26] = 100;
    for (const auto& values : refused)
        EXPECT_THROW(
            geocoding_test::load_tree_from_container(values, true), Geocoding::Unsupported_file_format_exception);

    // An array of 2^30 values or more is refused before anything is copied.
    struct Huge : Geocoding::Const_array<std::uint32_t>
    {
        std::uint32_t size() const override { return Geocoding::Dictionary_tree::max_value_count; }
        void get(std::uint32_t, std::uint32_t&) override { ADD_FAILURE() << "read"; }
    };
    Geocoding::Dictionary_tree huge;
    EXPECT_THROW(huge.open_storage(std::make_shared<Huge>(), true), Geocoding::Unsupported_file_format_exception);
    EXPECT_EQ(huge.own_bytes(), 32u);

    // A child offset past the end fails when the arc is followed.
    Values bad_child = good;
    bad_child[28] = 4000;
    for (bool in_memory : { true, false }) {
        const auto tree = geocoding_test::load_tree_from_container(bad_child, in_memory);
        Tree_cursor next;
        EXPECT_THROW(tree->find_arc(tree->root_cursor(), u'A', next), Geocoding::Unsupported_file_format_exception);
    }
}

} // namespace Dictionary_tree_test
