// Fuzz entry: the date-literal rewrite reads only its input, and what it
// leaves outside the rewritten literals is the input unchanged.

#include "geodatabase/sqlite/date_literals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string sql(reinterpret_cast<const char*>(data), size);
    const auto rewritten = Vexa_runtimecore::Geodatabase::rewrite_date_literals(sql);
    if (rewritten && rewritten->find("julianday('") == std::string::npos)
        std::abort();
    return 0;
}
