// The process-wide graphic ids, from the first graphics of a process.

#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"
#include "recording_listener.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

namespace graphic_ids_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
using Graphics_layers_test_support::Recording_listener;

TEST(Graphic_ids, start_at_one_and_are_shared_by_every_layer)
{
    // The ids expected below are literal numbers from a process-wide counter, so the body goes on
    // only when this call returns false.
    if (run_in_fresh_process())
        return;
    const auto first_layer = Mr::Graphics_layer::create(nullptr, 1);
    const auto second_layer = Mr::Graphics_layer::create(nullptr, 1);
    Recording_listener listener;
    first_layer->add_listener(&listener);
    // Asking for the next id does not use it up: g1 still gets 1 below.
    EXPECT_EQ(first_layer->next_graphic_id(), 1);

    const auto g1 = Mr::Graphic_2D::create();
    const auto g2 = Mr::Graphic_2D::create();
    std::int32_t first = 0;
    std::int32_t last = 0;
    // The null entry takes no id and leaves no gap, so the two graphics get 1 and 2, and the whole
    // batch is heard as one notification.
    first_layer->add_graphics({ g1, nullptr, g2 }, first, last);
    EXPECT_EQ(g1->id(), 1);
    EXPECT_EQ(g2->id(), 2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0].kind, "added");
    EXPECT_EQ(listener.heard[0].ids, (std::vector<std::int32_t> { 1, 2 }));

    // The next layer goes on counting; a removed id is not handed out again.
    first_layer->remove_graphic(2);
    EXPECT_EQ(second_layer->add_graphic(Mr::Graphic_2D::create()), 3);
    EXPECT_EQ(first_layer->add_graphic(Mr::Graphic_2D::create()), 4);
    // The first layer took 4, yet the second layer's next id moves on to 5.
    EXPECT_EQ(second_layer->next_graphic_id(), 5);
    // The listener is declared after the layers and so destroyed before them; it is taken off
    // while it still exists.
    first_layer->remove_listener(&listener);
}

} // namespace graphic_ids_test
