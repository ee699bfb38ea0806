#include "vocabulary/process_defaults.h"

#include <atomic>

namespace VexaRuntimeQt {

QColor default_symbol_color()
{
    return QColor(0, 0, 0, 255);
}

int next_layer_id()
{
    static std::atomic<int> counter { 0 };
    return counter.fetch_add(1, std::memory_order_relaxed);
}

} // namespace VexaRuntimeQt
