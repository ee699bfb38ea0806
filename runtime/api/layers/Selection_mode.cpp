/*
 * Reports every refresh check as passed, while its query leaves the argument unread.
 */
#include "layers/Selection_mode.h"

namespace VexaRuntimeQt {

Selection_mode::Selection_mode(Terrix_feature_layer_impl* layer)
    : Base_mode(layer, false)
{ }

bool Selection_mode::refresh_check()
{
    return true;
}

void Selection_mode::query(const bool&) { }

} // namespace VexaRuntimeQt
