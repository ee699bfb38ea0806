#include "network_analyst/directions/text/String_paramater.h"

#include "network_analyst/directions/text/Token_context.h"

namespace Vexa_runtimecore::Network_analyst {

std::string String_paramater::text(Token_context& context)
{
    if (index_ < 0 || static_cast<std::size_t>(index_) >= context.text_parameters.size())
        return {};
    return context.text_parameters[static_cast<std::size_t>(index_)];
}

} // namespace Vexa_runtimecore::Network_analyst
