#pragma once

namespace VexaRuntimeQt {

// When a service feature layer asks its service for features.
enum QueryMode : int { QueryModeOnDemand = 0, QueryModeSelectionOnly = 1, QueryModeSnapshot = 2 };

// How a selection by query changes the layer's selection.
enum SelectionMethod : int { SelectionMethodAdd = 0, SelectionMethodNew = 1, SelectionMethodSubtract = 2 };

} // namespace VexaRuntimeQt
