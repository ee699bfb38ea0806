/*
 * Keeps the notifications of a graphics container in one list, in order of arrival, so a test can
 * check how changes were grouped as well as which ids they named.
 */
#pragma once

#include "map_renderer/graphics_layers/Graphics_container.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Graphics_layers_test_support {

// Writes down every notification as "added", "updated" or "removed" with its
// ids.
class Recording_listener : public Vexa_runtimecore::Map_renderer::Graphics_container::Content_changed_callback
{
public:
    struct Notification
    {
        std::string kind;
        std::vector<std::int32_t> ids;
    };

    void on_graphics_added(std::vector<std::int32_t> ids) override { heard.push_back({ "added", std::move(ids) }); }
    void on_graphics_updated(std::vector<std::int32_t> ids) override { heard.push_back({ "updated", std::move(ids) }); }
    void on_graphics_removed(std::vector<std::int32_t> ids) override { heard.push_back({ "removed", std::move(ids) }); }

    // Nothing here empties it, so entries from earlier steps stay in front of later ones.
    std::vector<Notification> heard;
};

} // namespace Graphics_layers_test_support
