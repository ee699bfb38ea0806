#include "common/initialize_common.h"

#include "common/c_locale.h"

namespace Vexa_runtimecore::Common {

void initialize_common()
{
    // Make the C locale object now, so number text never creates it under load.
    c_locale();
}

} // namespace Vexa_runtimecore::Common
