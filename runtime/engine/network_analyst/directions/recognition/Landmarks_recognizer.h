#pragma once

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/recognition/Landmarks_item_recognizer.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {
class Database;
struct Source_directions;
} // namespace Vexa_runtimecore::Geodatabase
namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
}

namespace Vexa_runtimecore::Network_analyst {

// The landmark events of a leg: each item recognizer's landmarks after the
// items of every element, one landmark reported once among neighbouring
// maneuvers.
class Landmarks_recognizer
{
public:
    explicit Landmarks_recognizer(std::vector<std::shared_ptr<Landmarks_item_recognizer>> recognizers = {});
    virtual ~Landmarks_recognizer() = default;

    // Appends the landmark items of every element to its list; true when
    // any recognizer reported a landmark.
    virtual bool run(Recognition_data& data, std::vector<Recognized_items>& lists);

    const std::vector<std::shared_ptr<Landmarks_item_recognizer>>& recognizers() const noexcept { return recognizers_; }

private:
    std::vector<std::shared_ptr<Landmarks_item_recognizer>> recognizers_;
};

// Guidance recognizers over the maneuver sources and passage recognizers
// over the event sources that search spatially, for the style's first entry
// of each kind. A source's tolerance in meters, when positive, stands for
// the entry's threshold in miles.
std::unique_ptr<Landmarks_recognizer> build_landmarks_recognizer(const std::vector<Landmark_config>& entries,
    const std::vector<Geodatabase::Source_directions>& sources, const std::shared_ptr<Geodatabase::Database>& database,
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference);

} // namespace Vexa_runtimecore::Network_analyst
