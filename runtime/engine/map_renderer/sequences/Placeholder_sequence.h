#pragma once

#include "map_renderer/sequences/Sequence.h"

#include <array>
#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// A sequence that is never drawn (no texture, vertices or shader family): it
// holds a place for a graphic, with a 16-byte key and a number that belong
// to its creator.
class Placeholder_sequence : public Sequence
{
public:
    using Key = std::array<std::uint8_t, 16>;

    static std::shared_ptr<Placeholder_sequence> create(const Key& key, int value);

    int type() const override { return placeholder_type; }
    int shader_family() const override { return 0; }

    const Key& key() const { return key_; }
    int value() const { return value_; }

private:
    Placeholder_sequence(const Key& key, int value);

    Key key_;
    int value_;
};

} // namespace Vexa_runtimecore::Map_renderer
