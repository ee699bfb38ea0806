// A tree built from text keeps its scalars in place and makes a child's
// shared pointer at the first request: these cases check that what is handed
// out behaves as a pointer kept in the tree would: the same pointer every
// time, from any thread, alive after the tree, and changes made through it
// seen through the tree.

#include "common/json/JSON_array.h"
#include "common/json/JSON_exception.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace JSON_children_test {

namespace Common = Vexa_runtimecore::Common;

std::shared_ptr<Common::JSON_object> read(const std::string& text)
{
    Common::JSON_parser parser(text);
    parser.next_token();
    return parser.read_object();
}

const char* const every_kind = R"({"int":7,"big":3000000000,"real":-2.5,"text":"caf\u00e9 \"x\"","yes":true,)"
                               R"("no":false,"nothing":null,"object":{"k":[1,{"deep":"v"}]},"array":[[1,2],[3]]})";

TEST(JSON_children, a_child_is_the_same_pointer_at_every_request_and_outlives_its_tree)
{
    struct Case
    {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        { "int", "7" },
        { "big", "3000000000" },
        { "real", "-2.5" },
        { "text", "\"caf\xC3\xA9 \\\"x\\\"\"" },
        { "yes", "true" },
        { "no", "false" },
        { "nothing", "null" },
        { "object", R"({"k":[1,{"deep":"v"}]})" },
        { "array", "[[1,2],[3]]" },
    };
    std::shared_ptr<Common::JSON_object> tree = read(every_kind);
    std::vector<std::shared_ptr<Common::JSON_value>> held;
    for (const Case& c : cases) {
        const std::shared_ptr<Common::JSON_value>& first = tree->get_value(c.name);
        EXPECT_EQ(tree->get_value(c.name).get(), first.get()) << c.name;
        EXPECT_EQ(&tree->get_value(c.name), &first) << c.name;
        held.push_back(first);
    }
    // A grandchild taken out before the tree goes, the rest after.
    const std::shared_ptr<Common::JSON_value> grandchild = tree->get_object("object")->get_array("k")->get_value(1);
    tree.reset();
    for (std::size_t i = 0; i < held.size(); ++i)
        EXPECT_EQ(held[i]->to_string(), cases[i].text) << cases[i].name;
    EXPECT_EQ(grandchild->to_string(), R"({"deep":"v"})");
    const auto& array = static_cast<const Common::JSON_array&>(*held.back());
    EXPECT_EQ(array.get_value(0)->to_string(), "[1,2]");
}

TEST(JSON_children, changes_through_a_handed_out_child_are_seen_through_the_tree)
{
    const std::shared_ptr<Common::JSON_object> tree = read(every_kind);
    const std::shared_ptr<Common::JSON_object> object = tree->get_object("object");
    object->set_member("added", std::make_shared<Common::JSON_string>("new"));
    object->get_array("k")->append(std::make_shared<Common::JSON_number>(std::int32_t(9)));
    const std::shared_ptr<Common::JSON_array> pair
        = std::static_pointer_cast<Common::JSON_array>(tree->get_array("array")->get_value(0));
    pair->append(tree->get_value("real"));

    EXPECT_EQ(tree->get_object("object").get(), object.get());
    EXPECT_EQ(tree->get_object("object")->get_string("added"), "new");
    EXPECT_EQ(tree->get_object("object")->get_array("k")->to_string(), R"([1,{"deep":"v"},9])");
    EXPECT_EQ(tree->get_array("array")->to_string(), "[[1,2,-2.5],[3]]");
    // The value appended is the tree's own, not a copy.
    EXPECT_EQ(pair->get_value(2).get(), tree->get_value("real").get());
    // Replacing a member keeps the others where they were.
    tree->set_member("int", std::make_shared<Common::JSON_string>("seven"));
    EXPECT_EQ(tree->get_string("int"), "seven");
    EXPECT_EQ(tree->get_int64("big"), 3000000000);
    EXPECT_EQ(tree->size(), 9u);
}

TEST(JSON_children, large_objects_find_every_member_and_keep_the_last_duplicate)
{
    // Past the size searched in order, members are found through the index.
    std::string text = "{";
    for (int i = 0; i < 40; ++i)
        text += "\"member " + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += R"("member 7":"again","":"empty name","member 39":[39]})";
    const std::shared_ptr<Common::JSON_object> tree = read(text);

    EXPECT_EQ(tree->size(), 41u);
    for (int i = 0; i < 39; ++i) {
        if (i != 7) {
            EXPECT_EQ(tree->get_int32("member " + std::to_string(i)), i);
        }
    }
    EXPECT_EQ(tree->get_string("member 7"), "again");
    EXPECT_EQ(tree->get_string(""), "empty name");
    EXPECT_EQ(tree->get_array("member 39")->size(), 1u);
    EXPECT_THROW(tree->get_value("member 40"), Common::JSON_object_key_not_found_exception);
    std::set<std::string> keys;
    Common::JSON_object_iterator members(*tree);
    while (members.next())
        keys.insert(members.current_key());
    EXPECT_EQ(keys.size(), 41u);
}

TEST(JSON_children, first_requests_from_many_threads_get_one_pointer)
{
    std::string text = "[";
    for (int i = 0; i < 2000; ++i)
        text += (i == 0 ? "" : ",") + (i % 3 == 0 ? "[" + std::to_string(i) + "]" : std::to_string(i));
    text += "]";
    Common::JSON_parser parser(text);
    parser.next_token();
    const std::shared_ptr<Common::JSON_array> tree = parser.read_array();

    constexpr int thread_count = 4;
    std::vector<std::vector<const Common::JSON_value*>> seen(thread_count);
    std::atomic<int> ready { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            // All start together, so first requests race.
            ready.fetch_add(1);
            while (ready.load() < thread_count)
                std::this_thread::yield();
            for (std::size_t i = 0; i < tree->size(); ++i)
                seen[static_cast<std::size_t>(t)].push_back(tree->get_value(i).get());
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 1; t < thread_count; ++t)
        EXPECT_EQ(seen[static_cast<std::size_t>(t)], seen[0]);
    EXPECT_EQ(tree->get_value(3)->to_string(), "[3]");
    EXPECT_EQ(tree->get_value(4)->to_string(), "4");
}

TEST(JSON_children, the_tree_is_written_with_the_changes_made_through_its_descendants)
{
    // The tree's text mixes containers nobody asked for, written from the
    // text read, with descendants handed out and changed since.
    const char* const text = R"({"a":{"b":[{"c":[1]},{"d":2}],"e":[[3]]},"f":[{"g":{}}],"h":"x"})";
    struct Case
    {
        const char* name;
        void (*change)(const Common::JSON_object& tree);
        const char* written;
    };
    const Case cases[] = {
        { "nothing changed, one descendant made",
            [](const Common::JSON_object& tree) { tree.get_object("a")->get_array("b")->get_value(0); }, text },
        { "a great-grandchild appended to",
            [](const Common::JSON_object& tree) {
                const auto first
                    = std::static_pointer_cast<Common::JSON_object>(tree.get_object("a")->get_array("b")->get_value(0));
                first->get_array("c")->append(std::make_shared<Common::JSON_number>(std::int32_t(4)));
            },
            R"({"a":{"b":[{"c":[1,4]},{"d":2}],"e":[[3]]},"f":[{"g":{}}],"h":"x"})" },
        { "a member set in an empty object three levels down",
            [](const Common::JSON_object& tree) {
                std::static_pointer_cast<Common::JSON_object>(tree.get_array("f")->get_value(0))
                    ->get_object("g")
                    ->set_member("new", std::make_shared<Common::JSON_string>("y"));
            },
            R"({"a":{"b":[{"c":[1]},{"d":2}],"e":[[3]]},"f":[{"g":{"new":"y"}}],"h":"x"})" },
        { "a child replaced after its own child was changed",
            [](const Common::JSON_object& tree) {
                const auto a = tree.get_object("a");
                a->get_array("e")->append(std::make_shared<Common::JSON_string>("z"));
                a->set_member("b", std::make_shared<Common::JSON_number>(std::int32_t(5)));
            },
            R"({"a":{"b":5,"e":[[3],"z"]},"f":[{"g":{}}],"h":"x"})" },
    };
    for (const Case& c : cases) {
        const std::shared_ptr<Common::JSON_object> tree = read(text);
        c.change(*tree);
        EXPECT_EQ(tree->to_string(), c.written) << c.name;
        // Read back, the written text gives the same tree.
        EXPECT_EQ(read(tree->to_string())->to_string(), c.written) << c.name;
    }
}

TEST(JSON_children, a_deep_chain_of_children_asked_for_is_released_without_recursion)
{
    // Every level made as an object by walking down: each holds the next, so
    // dropping the root releases a chain as deep as the document.
    const std::size_t depth = 100000;
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "{\"a\":[";
    text += "\"end\"";
    for (std::size_t i = 0; i < depth; ++i)
        text += "]}";
    std::shared_ptr<Common::JSON_object> root = read(text);
    std::shared_ptr<Common::JSON_value> innermost;
    {
        std::shared_ptr<Common::JSON_object> level = root;
        for (std::size_t i = 1; i < depth; ++i)
            level = std::static_pointer_cast<Common::JSON_object>(level->get_array("a")->get_value(0));
        innermost = level->get_array("a");
    }
    root.reset();
    // The innermost piece held alone outlives the rest of the chain.
    EXPECT_EQ(innermost->to_string(), "[\"end\"]");
}

} // namespace JSON_children_test
