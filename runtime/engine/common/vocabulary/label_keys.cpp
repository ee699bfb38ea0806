/*
 * Serves the label layer's two key sets and a cosine threshold from function-local statics, each
 * built once on first call, thread-safely; the sets are heap-allocated and never deleted, so they
 * outlast static destruction.
 */
#include "common/vocabulary/label_keys.h"

#include <cmath>

namespace Vexa_runtimecore::Common {

const std::set<std::string>& first_label_key_set()
{
    static const std::set<std::string>& keys
        = *new std::set<std::string> { label_mf_key, label_nx_key, label_ny_key, label_ox_key, label_oy_key };
    return keys;
}

const std::set<std::string>& second_label_key_set()
{
    static const std::set<std::string>& keys = *new std::set<std::string> { label_rf_key, label_oa_key, label_na_key };
    return keys;
}

double cos_95_degrees()
{
    static const double value = std::cos(95.0 * M_PI / 180.0);
    return value;
}

} // namespace Vexa_runtimecore::Common
