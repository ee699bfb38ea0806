#pragma once

#include "network_analyst/directions/text/Text_generator.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The texts of its parts, in order. A failing part discards the run; when
// the token parts that were asked all came out empty (and there was one),
// the run says nothing and is dropped too, constants and all: this is what
// makes "({ at } #StopName)" vanish for a stop without a name. Allow_empty
// then succeeds with the empty text, Restrict_empty fails.
template <typename Policy>
class Sequence_generator final : public Text_generator
{
    static_assert(std::is_same_v<Policy, Allow_empty> || std::is_same_v<Policy, Restrict_empty>);

public:
    using Parts = std::vector<std::shared_ptr<Text_generator>>;

    explicit Sequence_generator(Parts parts)
        : parts_(std::move(parts))
    { }

    bool generate(Token_context& context, std::string& out) override
    {
        out.clear();
        bool no_token_gave_text = true;
        bool a_token_came_out_empty = false;
        std::string part_text;
        for (const auto& part : parts_) {
            part_text.clear();
            if (!part->generate(context, part_text)) {
                out.clear();
                break;
            }
            if (part->kind() == token) {
                if (part_text.empty())
                    a_token_came_out_empty = true;
                else
                    no_token_gave_text = false;
            }
            out += part_text;
        }
        if (no_token_gave_text && a_token_came_out_empty)
            out.clear();
        if constexpr (std::is_same_v<Policy, Allow_empty>)
            return true;
        else
            return !out.empty();
    }
    std::int32_t kind() const override { return sequence; }

    const Parts& parts() const noexcept { return parts_; }

private:
    Parts parts_;
};

} // namespace Vexa_runtimecore::Network_analyst
