#include "common/text/c_locale.h"

#include <cstdlib>

namespace Vexa_runtimecore::Common {

locale_t c_locale()
{
    static const locale_t locale = [] {
        const locale_t created = newlocale(LC_ALL_MASK, "C", nullptr);
        // The C locale is built into the C library; failing to make it means
        // the process is out of memory.
        if (created == nullptr)
            std::abort();
        return created;
    }();
    return locale;
}

} // namespace Vexa_runtimecore::Common
