#pragma once

// What the label layer's tests share: the graphics stack's clock driven by
// the test, a point source for the real label engine and views of a
// 1024 x 768 map.

#include "carrier_symbol.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/label_layer/Label_layer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace label_layer_fixture {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Lb = Vexa_runtimecore::Labeling;

// Performance_counter reads this clock, in microseconds, while installed.
struct Test_clock
{
    Test_clock();
    ~Test_clock();
    void advance_ms(double milliseconds);
};

// A one-shot gate a pass can be held at.
class Gate
{
public:
    void wait();
    void open();
    // Whether something waits at the gate.
    bool waited_at() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
    bool m_waited = false;
};

// A 1024 x 768 view in map units of 1 m.
std::shared_ptr<Mr::Display_properties> view(double x, double y, double scale, double rotation = 0);

// The schedulers of a map, the test clock and a label layer.
struct Label_layer_test : ::testing::Test
{
    Label_layer_test();
    ~Label_layer_test() override;

    Test_clock clock;
    std::shared_ptr<Mr::Label_layer> layer;
};

// A layer fed by the real engine from a point source of its own.
struct Engine_fed_layer_test : Label_layer_test
{
    Engine_fed_layer_test();
    void add_point(std::int64_t id, double x, double y, const std::string& text);
    // Draws the frame and waits for the pass it may have started.
    void frame(const std::shared_ptr<Mr::Display_properties>& display);
    // The passes over a new extent: the source's queries with another view
    // than the one before (a refresh queries with the same view).
    std::size_t pass_count() const;

    std::shared_ptr<labeling_engine_fixtures::Recording_source> source
        = std::make_shared<labeling_engine_fixtures::Recording_source>();
    std::shared_ptr<Lb::Label_class_> label_class = carrier_class();
};

} // namespace label_layer_fixture
