#pragma once

#include "network_analyst/directions/text/Token_generator.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

// A style's position token ("#FirstTurn(#FirstActionBearing)"): the inner
// token written for a position derived from the item (its start, its end,
// its second turn, the destination), through a stand-in item whose
// maneuver type flows back into the item.
class Position_token final : public Token_generator<Restrict_empty>
{
public:
    // Origins and positions as the style writes them.
    static constexpr std::int32_t origin_begin = 0;
    static constexpr std::int32_t origin_end = 1;
    static constexpr std::int32_t origin_second = 2;
    static constexpr std::int32_t position_previous = 0;
    static constexpr std::int32_t position_current = 1;
    static constexpr std::int32_t system_key_destination = 1;
    // The key of a system key no name gives.
    static constexpr std::int32_t system_key_unknown = 3;

    // System-key mode (origin 0, position 1).
    Position_token(std::int32_t system_key, std::shared_ptr<Text_generator> inner);
    Position_token(std::int32_t origin, std::int32_t position, std::shared_ptr<Text_generator> inner);

    std::string text(Token_context& context) override;

    std::int32_t origin() const noexcept { return origin_; }
    std::int32_t position() const noexcept { return position_; }
    bool system_key_mode() const noexcept { return system_key_mode_; }
    std::int32_t system_key() const noexcept { return system_key_; }

private:
    std::int32_t origin_;
    std::int32_t position_;
    std::shared_ptr<Text_generator> inner_;
    bool system_key_mode_;
    std::int32_t system_key_;
};

} // namespace Vexa_runtimecore::Network_analyst
