#include "common/environment/initialize_common.h"

#include "common/text/c_locale.h"

#include <boost/filesystem/path.hpp>

#include <cstdio>
#include <stdexcept>

namespace Vexa_runtimecore::Common {

void initialize_common()
{
    // Make the C locale object now, so number text never creates it under load.
    c_locale();
    // Converting a path to wide text creates the path library's process-wide
    // conversion facet: done here, on the loading thread, before any engine
    // thread can race to create it. The facet comes from the environment's
    // locale, which may name a locale this machine never generated (LANG set,
    // locales not built): that must not abort loading. The engine opens files
    // through its UTF-8 functions, which need no locale.
    try {
        boost::filesystem::path("dummy").wstring();
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "engine: the environment's locale is not available (%s); wide path conversion is off\n",
            failure.what());
    }
}

} // namespace Vexa_runtimecore::Common
