#pragma once

#include "network_analyst/directions/recognition/Maneuver_recognizer.h"

#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// By begin position; at one position, items of a class without a rank
// first, then by class rank (the class itself, but 2 and 4 swapped).
// Equal items keep their order.
void sort_items(Recognized_items& items);

// Every item but stops, intermediate departures and events ends where the
// next such item of the leg begins, the last at the leg's end. An end at the
// start of an element is moved to the end of the element before.
void assign_item_ends(std::vector<Recognized_items>& lists);

} // namespace Vexa_runtimecore::Network_analyst
