#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// The texts of one signpost list at the item element (its branches or its
// towards), trimmed and handed down as text parameters to the style's
// string, which joins up to five of them with " / ".
class Signpost_list_token : public Token_generator<Restrict_empty>
{
public:
    // evaluator: the index of the list's evaluator, -1 when the leg lacks it.
    Signpost_list_token(std::int32_t evaluator, std::shared_ptr<Text_generator> list_generator);

    std::string text(Token_context& context) override;

private:
    std::int32_t evaluator_;
    std::shared_ptr<Text_generator> list_generator_;
};

// "#Branch": over BRANCH.
class Branch_token final : public Signpost_list_token
{
public:
    using Signpost_list_token::Signpost_list_token;
};

// "#Destination": over DESTINATION.
class Destination_token final : public Signpost_list_token
{
public:
    using Signpost_list_token::Signpost_list_token;
};

} // namespace Vexa_runtimecore::Network_analyst
