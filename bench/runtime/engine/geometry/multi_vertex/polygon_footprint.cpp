// What one small polygon costs in heap blocks and bytes, beside GEOS: relations
// between many small polygons read every object they touch, so the blocks a
// polygon is spread over and their size decide the cache misses of a call.
// Each side builds 1e4 10-vertex polygons and caches their envelopes (as a
// relation does on its first call); the heap blocks still live afterwards,
// and their usable bytes (what the allocator really hands out), are counted
// by wrapping the C allocator of this process, through which operator new
// goes too. Printed per polygon; this is a measurement, not a timing.

#include "support/ring_polygon.h"
#include "support/wavy_star.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/multi_vertex/Polygon.h"

#include <geos_c.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <vector>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);
}

namespace {

// Plain counters: the program runs one thread while it counts.
long live_blocks = 0;
long live_bytes = 0;

void count_in(void* block)
{
    if (block) {
        ++live_blocks;
        live_bytes += long(malloc_usable_size(block));
    }
}

void count_out(void* block)
{
    if (block) {
        --live_blocks;
        live_bytes -= long(malloc_usable_size(block));
    }
}

} // namespace

extern "C" {
void* malloc(size_t size)
{
    void* block = __libc_malloc(size);
    count_in(block);
    return block;
}

void* calloc(size_t count, size_t size)
{
    void* block = __libc_calloc(count, size);
    count_in(block);
    return block;
}

void* realloc(void* block, size_t size)
{
    count_out(block);
    void* moved = __libc_realloc(block, size);
    count_in(moved);
    return moved;
}

void free(void* block)
{
    count_out(block);
    __libc_free(block);
}
}

using namespace Vexa_runtimecore::Geometry;

namespace {

constexpr int polygons = 10000;
constexpr int vertices = 10;

struct Footprint
{
    double blocks;
    double bytes;
};

template <typename Build>
Footprint measure(Build build)
{
    const long blocks_before = live_blocks;
    const long bytes_before = live_bytes;
    build();
    return { double(live_blocks - blocks_before) / polygons, double(live_bytes - bytes_before) / polygons };
}

} // namespace

int main()
{
    std::vector<std::vector<Point_2D>> rings;
    for (int i = 0; i < polygons; ++i)
        rings.push_back(wavy_star(vertices, i % 100, i / 100, 0.0, unsigned(i), 2.0));

    std::vector<std::shared_ptr<Polygon>> engine;
    engine.reserve(polygons);
    const Footprint ours = measure([&] {
        for (const auto& ring : rings) {
            engine.push_back(engine_polygon(ring));
            Envelope_2D box;
            engine.back()->query_envelope_2D(box);
        }
    });

    GEOSContextHandle_t context = GEOS_init_r();
    std::vector<GEOSGeometry*> geos;
    geos.reserve(polygons);
    const Footprint theirs = measure([&] {
        for (const auto& ring : rings) {
            geos.push_back(geos_polygon(context, ring));
            double x0, y0, x1, y1;
            GEOSGeom_getExtent_r(context, geos.back(), &x0, &y0, &x1, &y1);
        }
    });

    std::printf("a %d-vertex polygon with its envelope cached: engine %.1f heap blocks, %.0f bytes; "
                "GEOS %.1f heap blocks, %.0f bytes\n",
        vertices, ours.blocks, ours.bytes, theirs.blocks, theirs.bytes);
    for (GEOSGeometry* g : geos)
        GEOSGeom_destroy_r(context, g);
    GEOS_finish_r(context);
    return 0;
}
