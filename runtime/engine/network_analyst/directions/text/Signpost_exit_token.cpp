#include "network_analyst/directions/text/Signpost_exit_token.h"

#include "network_analyst/directions/text/token_data.h"
#include "network_analyst/directions/text/trimmed_text.h"

namespace Vexa_runtimecore::Network_analyst {

std::string Signpost_exit_token::text(Token_context& context)
{
    Recognition_data::Evaluator_base* evaluator = evaluator_at(context.recognition_data, evaluator_);
    if (!evaluator)
        return {};
    std::string s;
    evaluator->string_value(item_element(context), s);
    return trimmed_text(s);
}

} // namespace Vexa_runtimecore::Network_analyst
