#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// "#SignpostExit": the exit name of the signpost at the item element
// (EXIT_NAME), trimmed.
class Signpost_exit_token final : public Token_generator<Restrict_empty>
{
public:
    // -1 when the leg lacks the evaluator.
    explicit Signpost_exit_token(std::int32_t evaluator)
        : evaluator_(evaluator)
    { }

    std::string text(Token_context& context) override;

private:
    std::int32_t evaluator_;
};

} // namespace Vexa_runtimecore::Network_analyst
