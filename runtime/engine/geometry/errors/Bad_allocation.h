#pragma once

#include <new>

namespace Vexa_runtimecore::Geometry {

// Exhausted memory in the engine's containers. Callers match on the text
// "bad allocation", which libstdc++'s own std::bad_alloc does not give.
class Bad_allocation : public std::bad_alloc
{
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

} // namespace Vexa_runtimecore::Geometry
