#pragma once

#include "network_analyst/directions/recognition/Landmarks_item_recognizer.h"
#include "network_analyst/directions/recognition/Passage_path_builder.h"

#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The landmarks beside the stretch an element's maneuvers cover, each on
// the side of the route it stands; none at the stretch's ends or on the
// route's line.
class Passage_landmarks_recognizer : public Landmarks_item_recognizer
{
public:
    Passage_landmarks_recognizer(Landmark_source source, std::string string_id);

    bool recognize(const Recognized_items& items, Recognized_items& output) override;

private:
    Passage_path_builder paths_;
};

} // namespace Vexa_runtimecore::Network_analyst
