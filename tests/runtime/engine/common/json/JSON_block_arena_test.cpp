// Trees built from text keep their container blocks in one arena shared by
// every piece made from them; these cases check that every piece is still
// owned like a std::make_shared one: held pieces outlive the tree, grow and
// change on the heap, and may be let go on any thread.

#include "common/json/JSON_array.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "common/json/JSON_string.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace JSON_block_arena_test {

namespace Common = Vexa_runtimecore::Common;

// An object of `count` members "m<i>", each {"i":<i>,"name":"member number <i>","list":[<i>,<i>]}:
// large enough to spread over many arena chunks.
std::string members_text(int count)
{
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += (i == 0 ? "\"m" : ",\"m") + n + "\":{\"i\":" + n + ",\"name\":\"member number " + n + "\",\"list\":["
            + n + "," + n + "]}";
    }
    return text + "}";
}

std::shared_ptr<Common::JSON_object> read(const std::string& text)
{
    Common::JSON_parser parser(text);
    parser.next_token();
    return parser.read_object();
}

TEST(JSON_block_arena, pieces_held_outlive_the_tree_and_change_on_the_heap)
{
    std::shared_ptr<Common::JSON_object> root = read(members_text(5000));
    std::shared_ptr<Common::JSON_object> first = root->get_object("m0");
    std::shared_ptr<Common::JSON_object> last = root->get_object("m4999");
    std::shared_ptr<Common::JSON_array> list = last->get_array("list");
    const std::shared_ptr<Common::JSON_value> name = first->get_value("name");
    root.reset();

    EXPECT_EQ(static_cast<const Common::JSON_string&>(*name).value(), "member number 0");
    EXPECT_EQ(first->get_int32("i"), 0);
    // Growing past the storage carved for two elements, and replacing members.
    for (int i = 0; i < 100; ++i)
        list->append(std::make_shared<Common::JSON_string>(std::to_string(i)));
    EXPECT_EQ(list->size(), 102u);
    EXPECT_EQ(list->get_value(1)->to_string(), "4999");
    EXPECT_EQ(list->get_value(101)->to_string(), "\"99\"");
    last->set_member("i", std::make_shared<Common::JSON_string>("replaced"));
    last->set_member("added", list);
    EXPECT_EQ(last->get_string("i"), "replaced");
    EXPECT_EQ(last->get_array("added")->size(), 102u);
    first.reset();
    EXPECT_EQ(static_cast<const Common::JSON_string&>(*name).value(), "member number 0");
}

TEST(JSON_block_arena, trees_are_released_on_other_threads)
{
    std::shared_ptr<Common::JSON_object> root = read(members_text(3000));
    std::vector<std::shared_ptr<Common::JSON_object>> pieces;
    for (int i = 0; i < 3000; i += 7)
        pieces.push_back(root->get_object("m" + std::to_string(i)));
    root.reset();
    // Four threads drop interleaved pieces of the same blocks at once; each
    // first checks its pieces are intact.
    std::vector<std::thread> threads;
    std::vector<int> intact(4, 0);
    for (int t = 0; t < 4; ++t) {
        std::vector<std::shared_ptr<Common::JSON_object>> mine;
        for (std::size_t i = static_cast<std::size_t>(t); i < pieces.size(); i += 4)
            mine.push_back(std::move(pieces[i]));
        threads.emplace_back([&intact, t, mine = std::move(mine)]() mutable {
            for (const auto& piece : mine)
                intact[static_cast<std::size_t>(t)] += piece->get_array("list")->size() == 2 ? 1 : 0;
            mine.clear();
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(intact[0] + intact[1] + intact[2] + intact[3], 429);
}

} // namespace JSON_block_arena_test
