#pragma once

namespace VexaRuntimeQt {

// How the ids a selection by query finds change a layer's selection.
enum SelectionMethod { SelectionMethodAdd = 0, SelectionMethodNew = 1, SelectionMethodSubtract = 2 };

} // namespace VexaRuntimeQt
