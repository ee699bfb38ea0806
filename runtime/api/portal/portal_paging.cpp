#include "portal/portal_paging.h"

#include <algorithm>

namespace VexaRuntimeQt {

int portal_next_page_start(int start, int next_start, int limit)
{
    if (next_start == -1 || next_start <= start || limit < 1)
        return -1;
    return next_start;
}

int portal_previous_page_start(int start, int limit)
{
    if (start <= 1 || limit < 1)
        return -1;
    return std::max(1, start - limit);
}

} // namespace VexaRuntimeQt
