/*
 * Drives a label layer by hand: a test draws frames for a chosen view, moves time itself, and can
 * hold a thread at a gate. The clock's count is shared by all Test_clock objects, so only one
 * should live at a time.
 */
#include "label_layer_fixture.h"

#include "common/threads/Scheduler_registry.h"
#include "labeling/engine/Label_engine_2D_.h"
#include "map_renderer/display/Performance_counter.h"

#include <atomic>

namespace label_layer_fixture {

namespace {

constexpr std::int64_t clock_start_microseconds = 1'000'000;
std::atomic<std::int64_t> clock_microseconds { clock_start_microseconds };

std::int64_t clock_ticks()
{
    return clock_microseconds.load();
}

// Metres, at 96 dpi.
constexpr double inches_per_metre = 39.37007874015748;

} // namespace

// Every case's clock starts at the same second: the steps' seconds are
// exact to a few ulps there, and drift once earlier cases have moved it on.
Test_clock::Test_clock()
{
    clock_microseconds = clock_start_microseconds;
    Mr::Performance_counter::set_source(&clock_ticks, 1'000'000);
}

Test_clock::~Test_clock()
{
    Mr::Performance_counter::reset_source();
}

void Test_clock::advance_ms(double milliseconds)
{
    // The cast drops fractions of a microsecond: 20 ms adds 20000, 0.0005 ms adds nothing.
    clock_microseconds += static_cast<std::int64_t>(milliseconds * 1000.0);
}

void Gate::wait()
{
    std::unique_lock lock(m_mutex);
    m_waited = true;
    // The flag is never cleared, so a wait that comes after open() returns at once.
    m_opened.wait(lock, [this] { return m_open; });
}

void Gate::open()
{
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
    }
    m_opened.notify_all();
}

bool Gate::waited_at() const
{
    const std::lock_guard lock(m_mutex);
    return m_waited;
}

std::shared_ptr<Mr::Display_properties> view(double x, double y, double scale, double rotation)
{
    return Mr::Display_properties::create(1024, 768, 96, inches_per_metre, { x, y }, scale, rotation);
}

Label_layer_test::Label_layer_test()
{
    Vexa_runtimecore::Common::initialize_schedulers();
    layer = Mr::Label_layer::create();
}

Label_layer_test::~Label_layer_test()
{
    // Reverses the constructor's order, dropping the layer before the schedulers are released. A
    // case that moved the layer out leaves null here, and the reset does nothing.
    layer.reset();
    Vexa_runtimecore::Common::release_schedulers();
}

Engine_fed_layer_test::Engine_fed_layer_test()
{
    const auto& engine = layer->engine();
    const std::int32_t id = engine->add_data_source(source);
    engine->set_data_source_visible(id, true);
    engine->add_label_class(label_class, id);
}

void Engine_fed_layer_test::add_point(std::int64_t id, double x, double y, const std::string& text)
{
    source->features.push_back({ { source->id, id }, { { Vexa_runtimecore::Geometry::Point_2D(x, y) } }, text, 4 });
}

std::size_t Engine_fed_layer_test::pass_count() const
{
    // Counts runs of consecutive queries with the same view object: views A, A, B give 2.
    // Addresses are compared, not extents, so equal extents in separate objects count as two.
    std::size_t count = 0;
    const Lb::Extent* last = nullptr;
    for (const auto& query : source->queries) {
        if (query.view.get() != last)
            ++count;
        last = query.view.get();
    }
    return count;
}

void Engine_fed_layer_test::frame(const std::shared_ptr<Mr::Display_properties>& display)
{
    layer->draw(nullptr, nullptr, display);
    // Blocks until labeling is done, so the caller can then read the source's queries.
    layer->wait_for_labeling();
}

} // namespace label_layer_fixture
