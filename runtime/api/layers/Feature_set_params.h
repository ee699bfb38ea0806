#pragma once

namespace VexaRuntimeQt {

// How the result of one query of a service feature layer is applied and
// reported: a selection, an application's query or a mode's request.
struct Feature_set_params
{
    enum Kind : int { Select = 0, Query = 1, Mode = 2 };
    int kind = Mode;
    // A SelectionMethod, for selections.
    int selection_method = 0;
    bool is_selection = false;
    // Set once the result was applied.
    bool completed = false;
    // With replace false: the result is added.
    bool add = false;
    // The result replaces the drawn features of the same object ids.
    bool replace = false;
    bool skip_apply = false;
};

} // namespace VexaRuntimeQt
