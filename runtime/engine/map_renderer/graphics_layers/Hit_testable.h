#pragma once

#include "geometry/base/Point_2D.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

class Display_properties;
class Layer_2D;

// One hit-test request: the ids found, topmost first. A cancelled request is
// not tested and completes with no results.
class Hit_test_request : public std::enable_shared_from_this<Hit_test_request>
{
public:
    virtual ~Hit_test_request() = default;

    std::atomic<bool> cancelled { false };
    std::vector<std::int64_t> results;
};

// A query ring in device pixels of the map view (x right, y down).
using Hit_query = std::vector<Geometry::Point_2D>;

class Hit_test_request_details : public Hit_test_request
{
public:
    using Callback = std::function<void(const std::shared_ptr<Hit_test_request>&)>;

    // max_results 0 means no limit.
    Hit_test_request_details(Hit_query query_, Callback callback_, std::int32_t max_results_);
    // Whether `count` results exceed the limit; a negative limit is none.
    std::size_t limit(std::size_t count) const;

    Hit_query query;
    std::int32_t max_results;
    Callback callback;
};

// A layer that answers which of its items lie under an area of the screen.
// Every request completes exactly once, on every path.
class Hit_testable
{
public:
    using Request = std::shared_ptr<Hit_test_request_details>;

    virtual std::vector<std::int64_t> hit_test(const Hit_query& query, std::int32_t max_results) = 0;
    // Queues the request and answers it at once; its callback runs when it
    // completes.
    virtual std::shared_ptr<Hit_test_request> hit_test_async(
        const Hit_query& query, Hit_test_request_details::Callback callback, std::int32_t max_results)
        = 0;
    // Called by the map's periodic step with its display properties.
    virtual void process_hit_test_requests(const std::shared_ptr<Display_properties>& display) = 0;

    // The circle the public API taps: 8 to 128 vertices, chords of at most
    // 4 pixels where the count allows, first vertex (x + r, y), closed.
    static Hit_query make_hit_circle(float x, float y, float diameter);
    static void complete_request(const Request& request);

protected:
    struct Request_queue
    {
        std::mutex mutex;
        std::vector<Request> requests;
    };

    Hit_testable() = default;
    virtual ~Hit_testable() = default;

    static void enqueue(Request_queue& queue, Request request);
    // Takes the whole queue, runs `action` on the requests not cancelled,
    // then completes every one of them, in order, here or on one background
    // task. A failing action leaves its request without results; the rest
    // are still tested and completed.
    static void drain_requests(
        Request_queue& queue, bool asynchronous, const std::function<void(Hit_test_request_details&)>& action);

    // What a layer's periodic step does with its waiting requests: out of
    // the layer's scale range they complete without results and false is
    // answered; else, when some wait, one background task answers each
    // with `pick` while the layer lives, the range checked again there.
    using Pick = std::function<std::vector<std::int64_t>(
        Layer_2D& layer, const Hit_test_request_details& request, const std::shared_ptr<Display_properties>& display)>;
    static bool answer_in_background(Request_queue& queue, const std::shared_ptr<Layer_2D>& layer,
        const std::shared_ptr<Display_properties>& display, Pick pick);
    Request_queue pending_requests;
};

} // namespace Vexa_runtimecore::Map_renderer
