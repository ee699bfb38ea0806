/*
 * Builds the ring that a tap tests and carries queued hit-test requests to completion. A request
 * enters the queue through enqueue; answer_in_background, run from a layer's periodic step, starts
 * a task that hands the queue to drain_requests. That one empties the queue in one go, lets the
 * action fill in results, and only then runs the callbacks through complete_request. The mutex
 * guards just the list, so actions and callbacks run without it.
 */
#include "map_renderer/graphics_layers/Hit_testable.h"

#include "common/errors/Exception.h"
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Layer_2D.h"

#include <pplx/pplxtasks.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

// A limit of 0 is stored as -1, so limit() needs a single test, below zero, for "no limit".
Hit_test_request_details::Hit_test_request_details(Hit_query query_, Callback callback_, std::int32_t max_results_)
    : query(std::move(query_))
    , max_results(max_results_ == 0 ? -1 : max_results_)
    , callback(std::move(callback_))
{ }

std::size_t Hit_test_request_details::limit(std::size_t count) const
{
    if (max_results < 0)
        return count;
    // Negative values have returned above, since as a size -1 would turn into a huge number. With
    // max_results 5, a count of 12 gives 5 and a count of 3 gives 3.
    return std::min(count, static_cast<std::size_t>(max_results));
}

Hit_query Hit_testable::make_hit_circle(float x, float y, float diameter)
{
    const float r = diameter / 2;
    const float two_pi = 6.28318530717958647692f;
    int n = 8;
    // Doubles the vertex count until the arc between neighbours is at most 4 pixels or the count
    // reaches 128. Diameter 20 has a circumference near 62.8: 8 vertices leave arcs of 7.9, 16
    // leave 3.9, so n ends at 16.
    while (two_pi * r / static_cast<float>(n) > 4 && n < 128)
        n *= 2;
    Hit_query ring;
    ring.reserve(static_cast<std::size_t>(n) + 1);
    ring.push_back({ double(x + r), double(y) });
    // The angle falls from vertex to vertex, which with y down runs counterclockwise on the
    // screen.
    for (int k = n - 1; k >= 1; --k) {
        const float a = two_pi * static_cast<float>(k) / static_cast<float>(n);
        ring.push_back({ double(x + r * std::cos(a)), double(y + r * std::sin(a)) });
    }
    ring.push_back(ring.front());
    return ring;
}

void Hit_testable::complete_request(const Request& request)
{
    if (request->callback)
        request->callback(request);
}

void Hit_testable::enqueue(Request_queue& queue, Request request)
{
    const std::lock_guard lock(queue.mutex);
    queue.requests.push_back(std::move(request));
}

void Hit_testable::drain_requests(
    Request_queue& queue, bool asynchronous, const std::function<void(Hit_test_request_details&)>& action)
{
    std::vector<Request> taken;
    {
        const std::lock_guard lock(queue.mutex);
        taken.swap(queue.requests);
    }
    if (taken.empty())
        return;
    for (const Request& request : taken) {
        if (request->cancelled)
            continue;
        // Its answer is lost, not the completion of it or of the others; the
        // failure is reported, as failures of background work are.
        try {
            action(*request);
        } catch (const Common::Exception& error) {
            request->results.clear();
            std::fprintf(stderr, "Hit test failed: %s\n", error.message().c_str());
        } catch (const std::exception& error) {
            request->results.clear();
            std::fprintf(stderr, "Hit test failed: %s\n", error.what());
        } catch (...) {
            request->results.clear();
            std::fputs("Hit test failed\n", stderr);
        }
    }
    // A request can be cancelled while its action runs, so the flag is read again before the
    // callbacks see the results.
    for (const Request& request : taken) {
        if (request->cancelled)
            request->results.clear();
    }
    // Captured by value: a background task outlives this call, and its copies keep the requests
    // alive until they complete.
    const auto complete_all = [taken] {
        for (const Request& request : taken)
            complete_request(request);
    };
    if (asynchronous)
        pplx::create_task(complete_all);
    else
        complete_all();
}

bool Hit_testable::answer_in_background(Request_queue& queue, const std::shared_ptr<Layer_2D>& layer,
    const std::shared_ptr<Display_properties>& display, Pick pick)
{
    if (!layer->is_visible_at_scale(display->scale)) {
        drain_requests(queue, true, [](Hit_test_request_details&) {});
        return false;
    }
    {
        // Spares a task on steps with nothing waiting. Two steps may each start one before the
        // queue is taken; the later task then finds it empty and drain_requests returns at once.
        const std::lock_guard lock(queue.mutex);
        if (queue.requests.empty())
            return true;
    }
    const std::weak_ptr<Layer_2D> weak_layer = layer;
    pplx::create_task([weak_layer, &queue, display, pick = std::move(pick)] {
        // The queue belongs to the layer: reached only while it lives.
        const auto alive = weak_layer.lock();
        if (!alive)
            return;
        const bool in_range = alive->is_visible_at_scale(display->scale);
        drain_requests(queue, false, [&](Hit_test_request_details& request) {
            if (!in_range)
                return;
            auto results = pick(*alive, request, display);
            if (!results.empty())
                request.results = std::move(results);
        });
    });
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
