// Fuzz entry: the input as a label expression, evaluated over a few
// attributes of every kind, then its text wrapped. Evaluation may throw only
// the text-to-number errors of arithmetic on texts.

#include "labeling/expressions/Label_expression_.h"
#include "labeling/expressions/wrap_label_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace Labeling = Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Map_renderer::Variant;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Labeling::Label_expression_ expression;
    expression.set_text(std::string(reinterpret_cast<const char*>(data), size));
    const Labeling::Attribute_map attributes {
        { "NAME", Variant("Main St") },
        { "A", Variant(2.5) },
        { "B", Variant(std::int32_t(-3)) },
        { "DATE", Variant(Variant::Date_wrapper { 1614834367000.0 }) },
        { "N", Variant("12") },
    };
    try {
        std::string text = expression.evaluate(attributes).string_value();
        if (expression.is_empty_or_invalid() && !text.empty())
            std::abort();
        Labeling::wrap_label_text(text, static_cast<int>(size % 12));
    } catch (const std::invalid_argument&) {
    } catch (const std::out_of_range&) { }
    return 0;
}
