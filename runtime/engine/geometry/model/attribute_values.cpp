/*
 * Keeps arrays of non-position components in step with vertex descriptions and carries out
 * description edits through the Geometry interface alone. Each edit helper obtains the new
 * description, holds it in a local reference during the call, and passes it to the virtual
 * assign_vertex_description. Point answers that call with remap_attribute_values, which starts
 * from the defaults and copies over what both descriptions share.
 */
#include "geometry/model/attribute_values.h"

#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Description_reference.h"
#include "geometry/model/Geometry.h"

#include <cstring>

namespace Vexa_runtimecore::Geometry {

void check_semantics(int semantics)
{
    if (semantics < 0 || semantics >= Semantics::count)
        throw_out_of_range();
}

std::vector<double> default_attribute_values(const Vertex_description* description, int blocks)
{
    // Position takes the first two components and is stored elsewhere, so the defaults are read
    // from the third on.
    const int n = description->get_total_component_count() - 2;
    std::vector<double> values;
    if (n <= 0)
        return values;
    values.reserve(std::size_t(n) * std::size_t(blocks));
    for (int b = 0; b < blocks; ++b)
        values.insert(values.end(), description->get_default_values() + 2, description->get_default_values() + 2 + n);
    return values;
}

std::vector<double> remap_attribute_values(
    const Vertex_description* from, const Vertex_description* to, const std::vector<double>& values, int blocks)
{
    std::vector<double> result = default_attribute_values(to, blocks);
    // Either side having only position leaves nothing to carry over: the result is empty or all
    // defaults.
    if (result.empty() || values.empty())
        return result;
    const int n_to = to->get_total_component_count() - 2;
    const int n_from = from->get_total_component_count() - 2;
    // Starts at 1 because attribute 0 is position, which has no slot in these arrays.
    for (int i = 1; i < to->get_attribute_count(); ++i) {
        const int semantics = to->get_semantics(i);
        const int j = from->get_attribute_index(semantics);
        if (j < 0)
            continue;
        const int components = Vertex_description::get_component_count(semantics);
        const int at_to = to->get_component_offset(i) - 2;
        const int at_from = from->get_component_offset(j) - 2;
        // Blocks are strided by their own description's size. Going from one component to two with
        // two blocks, {5, 9} becomes {5, default, 9, default}: the second block's value moves from
        // index 1 to index 2.
        for (int b = 0; b < blocks; ++b)
            for (int k = 0; k < components; ++k)
                result[std::size_t(b * n_to + at_to + k)] = values[std::size_t(b * n_from + at_from + k)];
    }
    return result;
}

void merge_description_into(Geometry& geometry, const Vertex_description* description)
{
    const Vertex_description* current = geometry.get_description();
    // Nothing to do when the geometry already has every semantics asked for: masks 011 and 001
    // leave no new bit, while 101 against 011 leaves 100 and goes on to merge.
    if ((description->get_mask() & ~current->get_mask()) == 0)
        return;
    const Description_reference merged(merge_vertex_descriptions(current, description));
    geometry.assign_vertex_description(merged.get());
}

void add_attribute_to(Geometry& geometry, int semantics)
{
    check_semantics(semantics);
    if (geometry.has_attribute(semantics))
        return;
    const Description_reference added(add_semantics_to_description(geometry.get_description(), semantics));
    geometry.assign_vertex_description(added.get());
}

void drop_attribute_from(Geometry& geometry, int semantics)
{
    check_semantics(semantics);
    // Position belongs to every description.
    if (semantics == Semantics::position || !geometry.has_attribute(semantics))
        return;
    const Description_reference removed(remove_semantics_from_description(geometry.get_description(), semantics));
    geometry.assign_vertex_description(removed.get());
}

void drop_all_attributes_of(Geometry& geometry)
{
    // Values of all other semantics are lost; adding one again later brings back its default.
    const Description_reference xy(get_default_vertex_description());
    geometry.assign_vertex_description(xy.get());
}

int hash_step(int hash, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // For 1.0 the halves are 0x3FF00000 and 0, so a running hash of 1 becomes 0x3FF00001. The
    // final mask clears the sign bit and keeps the result non-negative.
    const std::uint32_t word = std::uint32_t(bits) ^ std::uint32_t(bits >> 32);
    return int((std::uint32_t(hash) ^ word) & 0x7FFFFFFFu);
}

} // namespace Vexa_runtimecore::Geometry
