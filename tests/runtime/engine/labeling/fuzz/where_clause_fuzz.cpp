// Fuzz entry: the input as a where clause, matched against a few attributes.
// A failed parse must select everything; matching may throw only the
// refusal of function calls and the text-to-number errors.

#include "labeling/expressions/Where_clause.h"

#include "common/errors/Common_exceptions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Labeling = Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Map_renderer::Variant;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Labeling::Where_clause clause;
    clause.set_text(std::string(reinterpret_cast<const char*>(data), size));
    if (clause.status() < 1 || clause.status() > 11)
        std::abort();
    const Labeling::Attribute_map attributes {
        { "NAME", Variant("Main St") },
        { "POP", Variant(2000.0) },
        { "CODE", Variant(std::int32_t(2)) },
    };
    try {
        const bool selected = clause.matches(attributes);
        if (clause.status() != 1 && !selected)
            std::abort();
    } catch (const Vexa_runtimecore::Common::Not_implemented_exception&) {
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) { }
    return 0;
}
