// Drawing tasks share one renderer: symbols and angles asked from several
// threads at once are those one thread gets.

#include "map_renderer/renderers/Renderer.h"

#include "renderer_fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace renderer_threads_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
using Mr::Renderer;
using Mr::Variant;

TEST(Renderer_threads, shared_renderers_answer_every_thread_alike)
{
    // Red 9 marks the default symbol, so a lookup that misses its value shows up as a wrong colour
    // and not as a missing symbol.
    const auto unique = Renderer::create_from_json_text(R"({"type":"uniqueValue","field1":"K","defaultSymbol":)"
        + fill(9) + R"(,"rotationExpression":"[A]","uniqueValueInfos":[{"value":"a","symbol":)" + fill(1)
        + R"(},{"value":"2.5","symbol":)" + fill(2) + "}]}");
    const auto breaks = Renderer::create_from_json_text(R"({"type":"classBreaks","field":"K","minValue":0,)"
                                                        R"("defaultSymbol":)"
        + fill(9) + R"(,"classBreakInfos":[{"classMaxValue":10,"symbol":)" + fill(3) + "}]}");
    ASSERT_NE(unique, nullptr);
    ASSERT_NE(breaks, nullptr);
    // The text graphic matches "a" (red 1) and turns by 45. The number 2.5 has to match the value
    // written as the string "2.5" (red 2) and falls in the class from 0 to 10 (red 3); its
    // rotation attribute "n/a" is no number and gives 0.
    const auto text = graphic_with({ { "K", Variant("a") }, { "A", Variant(45.0) } });
    const auto number = graphic_with({ { "K", Variant(2.5) }, { "A", Variant("n/a") } });
    // Counted atomically and checked once at the end, so the threads make no test assertions
    // themselves.
    std::atomic<int> wrong { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                if (red_of(unique->symbol_for_graphic(text.get())) != 1
                    || red_of(unique->symbol_for_graphic(number.get())) != 2
                    || red_of(breaks->symbol_for_graphic(number.get())) != 3
                    || unique->rotation_for_graphic(text.get()) != 45
                    || unique->rotation_for_graphic(number.get()) != 0)
                    ++wrong;
            }
        });
    }
    // The threads hold references to this function's locals, so they must end before it returns
    // and before the count is read.
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace renderer_threads_test
