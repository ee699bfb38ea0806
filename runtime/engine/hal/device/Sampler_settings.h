#pragma once

#include <cstdint>
#include <tuple>

namespace Vexa_runtimecore::HAL {

// Where a sampler setting applies: stage 0 vertex, non-zero pixel; the
// texture unit.
struct Sampler_key
{
    std::int32_t stage = 0;
    std::int32_t unit = 0;
};

inline bool operator<(const Sampler_key& a, const Sampler_key& b)
{
    return std::tie(a.stage, a.unit) < std::tie(b.stage, b.unit);
}

// A texture's own sampling, applied by the Direct3D devices only (OpenGL
// textures carry theirs): filter 0 nearest, 1 linear; address mode 1 wrap,
// 2 mirror, other clamp to edge; mip mode 0 none, 1 linear between levels.
struct Sampler_settings
{
    std::int32_t filter = 0;
    std::int32_t address_mode = 0;
    std::int32_t mip_mode = 0;
};

inline bool operator==(const Sampler_settings& a, const Sampler_settings& b)
{
    return std::tie(a.filter, a.address_mode, a.mip_mode) == std::tie(b.filter, b.address_mode, b.mip_mode);
}

} // namespace Vexa_runtimecore::HAL
