#include "map_renderer/textures/fill_pattern_images.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr const char* fill_pattern_pngs[8] = {
    // 0: antialiased diagonal lines rising to the right.
    "iVBORw0KGgoAAAANSUhEUgAAAAoAAAAKCAYAAACNMs+9AAAAO0lEQVR42mP4////"
    "fCBmwINB8ngVwBWBaKIUgfhEKcKlEEMRNoVYFaErxKkIWSFeRTCFBBXBFP4nJtABvL5BRllFa/YAAAAASUVORK5CYII=",
    // 1: cross: rows 4-5 and columns 4-5.
    "iVBORw0KGgoAAAANSUhEUgAAAAoAAAAKCAYAAACNMs+9AAAAHUlEQVR42mP4//8/"
    "AxqGARRxhoFVSBQgSeFg9zUAc95OwHVH9m8AAAAASUVORK5CYII=",
    // 2: antialiased diagonal cross.
    "iVBORw0KGgoAAAANSUhEUgAAAAoAAAAKCAYAAACNMs+"
    "9AAAANUlEQVR42mP4DwHzgZgBBwbJIRg4FMPlGPAoRhFjwCGBoRGXVRhOIUshUVYT5Rmig4eoAAcAlVNSsIV0BLkAAAAASUVORK5CYII=",
    // 3: antialiased diagonal lines falling to the right.
    "iVBORw0KGgoAAAANSUhEUgAAAAoAAAAKCAYAAACNMs+"
    "9AAAAPklEQVR42mP4DwHzgZgBD57PAFVEUDFcByHFKMbjU4zhFlyKsTocm2KcvkRXjDdIkBUzEAo/"
    "mGIGYgIbpBIAvL5BRnpoLdcAAAAASUVORK5CYII=",
    // 4: 2-pixel horizontal line, rows 4-5.
    "iVBORw0KGgoAAAANSUhEUgAAAAoAAAAKCAYAAACNMs+9AAAAGklEQVR42mP4//8/AzGYYWAVEgVIUjjYfQ0Ax9M+0KNpHhMAAAAASUVORK5CYII=",
    // 5: no fill, made in code.
    nullptr,
    // 6: 16 × 16 opaque white.
    "iVBORw0KGgoAAAANSUhEUgAAABAAAAAQCAYAAAAf8/9hAAAAFklEQVR42mP4TyFgGDVg1IBRA4aLAQBdePwurSGpXgAAAABJRU5ErkJggg==",
    // 7: 2-pixel vertical line, columns 4-5.
    "iVBORw0KGgoAAAANSUhEUgAAAAoAAAAKCAYAAACNMs+9AAAAGElEQVR42mP4//8/AxqGARRxhlGF9FUIAMfTPtDtOhgEAAAAAElFTkSuQmCC",
};

} // namespace

const char* fill_pattern_png_base64(unsigned index)
{
    return index < 8 ? fill_pattern_pngs[index] : nullptr;
}

} // namespace Vexa_runtimecore::Map_renderer
