#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <memory>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

// "#StopArrival(early, late)": keeps the style's words for an early and a
// late arrival but never gives text, so it always fails and the run around
// it drops out; the stop texts have always read this way.
class Stop_arrival final : public Token_generator<Restrict_empty>
{
public:
    Stop_arrival(std::shared_ptr<Text_generator> early, std::shared_ptr<Text_generator> late)
        : early_(std::move(early))
        , late_(std::move(late))
    { }

    std::string text(Token_context&) override { return {}; }

private:
    std::shared_ptr<Text_generator> early_;
    std::shared_ptr<Text_generator> late_;
};

} // namespace Vexa_runtimecore::Network_analyst
