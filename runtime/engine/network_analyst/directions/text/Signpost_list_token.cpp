#include "network_analyst/directions/text/Signpost_list_token.h"

#include "network_analyst/directions/text/token_data.h"
#include "network_analyst/directions/text/trimmed_text.h"

#include <utility>

namespace Vexa_runtimecore::Network_analyst {

Signpost_list_token::Signpost_list_token(std::int32_t evaluator, std::shared_ptr<Text_generator> list_generator)
    : evaluator_(evaluator)
    , list_generator_(std::move(list_generator))
{ }

std::string Signpost_list_token::text(Token_context& context)
{
    Recognition_data::Evaluator_base* evaluator = evaluator_at(context.recognition_data, evaluator_);
    if (!evaluator)
        return {};
    Recognition_data::Evaluator_base::Texts list;
    evaluator->string_list_value(item_element(context), list);
    if (list.empty())
        return {};
    Token_context nested = nested_names_context(context);
    for (const std::string& entry : list)
        nested.text_parameters.push_back(trimmed_text(entry));
    std::string out;
    return list_generator_->generate(nested, out) ? out : std::string();
}

} // namespace Vexa_runtimecore::Network_analyst
