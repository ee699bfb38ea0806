/*
 * Turns polygon triangles into area sequence vertices, cutting those that cross a seam between
 * world copies. set_wrapping comes first, since its values shape the vertex records and stay until
 * set again; tessellate_into then lends the target and frame to the base tessellator's run. During
 * that run set_vertex and copy_vertex fill three slots, end_triangle cuts where needed, and emit
 * appends or repeats vertices.
 */
#include "map_renderer/sequences/Sequence_tessellator.h"

#include "map_renderer/display/wrap_around_helpers.h"
#include "map_renderer/sequences/Area_sequence.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace Vexa_runtimecore::Map_renderer {

void Sequence_tessellator::set_wrapping(bool wrap, const Geometry::Point_2D& origin, double world_width)
{
    wrap_ = wrap;
    origin_ = origin;
    world_width_ = world_width;
}

int Sequence_tessellator::tessellate_into(const std::shared_ptr<Area_sequence>& target,
    const Geometry::Envelope_2D& texture_frame, const Geometry::Multi_path& polygon)
{
    target_ = target;
    frame_ = texture_frame;
    const int status = tessellate(polygon);
    // Triangles already written stay in the target even when the status is not 0; nothing here
    // takes them back.
    target_.reset();
    frame_.set_empty();
    return status;
}

void Sequence_tessellator::set_vertex(int slot, const Geometry::Point_2D& point)
{
    Vertex_record& record = records_[static_cast<std::size_t>(slot)];
    const double p = world_width_;
    record.x = point.x;
    record.y = point.y;
    // A feature's coordinate may be 1e300 or NaN: the index saturates.
    record.copy = nearest_step_index(point.x, p);
    record.wrapped_x = wrap_ && p > 0 ? wrap_into_world(point.x, p) : point.x;
    // A point on the seam belongs to the lower copy.
    if (record.copy > 0 && record.wrapped_x == point.x)
        --record.copy;
    record.rx = record.wrapped_x - origin_.x;
    record.ry = point.y - origin_.y;
    const double frame_height = frame_.ymax - frame_.ymin;
    // Taken from the unwrapped x, so the texture runs on across the seam; dividing both by the
    // height keeps its proportions.
    record.u = static_cast<float>((point.x - frame_.xmin) / frame_height);
    record.v = static_cast<float>((point.y - frame_.ymin) / frame_height);
    record.number = -1;
}

void Sequence_tessellator::copy_vertex(int to, int from)
{
    // The number goes along, so a vertex already written is repeated rather than appended again.
    records_[static_cast<std::size_t>(to)] = records_[static_cast<std::size_t>(from)];
}

Sequence_tessellator::Vertex_record Sequence_tessellator::seam_point(
    const Vertex_record& a, const Vertex_record& b, double seam_x, int copy) const
{
    // The two ends lie in different copies, so their x values differ and the divisor is not 0.
    const double t = (seam_x - a.x) / (b.x - a.x);
    Vertex_record cut;
    cut.x = seam_x;
    cut.y = a.y + (b.y - a.y) * t;
    cut.copy = copy;
    cut.wrapped_x = seam_x - copy * world_width_;
    cut.rx = cut.wrapped_x - origin_.x;
    cut.ry = a.ry + (b.ry - a.ry) * t;
    cut.u = static_cast<float>(a.u + (b.u - a.u) * t);
    cut.v = static_cast<float>(a.v + (b.v - a.v) * t);
    cut.number = -1;
    return cut;
}

int Sequence_tessellator::end_triangle()
{
    Vertex_record& r0 = records_[0];
    Vertex_record& r1 = records_[1];
    Vertex_record& r2 = records_[2];
    if (!wrap_ || world_width_ <= 0 || (r0.copy == r1.copy && r1.copy == r2.copy)) {
        emit({ &r0, &r1, &r2 });
        return 0;
    }
    // The lone vertex first; the other two share a copy.
    Vertex_record* lone;
    Vertex_record* a;
    Vertex_record* b;
    // a and b follow the lone vertex in cyclic order, which keeps the winding of the cut pieces.
    if (r1.copy == r2.copy) {
        lone = &r0, a = &r1, b = &r2;
    } else if (r0.copy == r2.copy) {
        lone = &r1, a = &r2, b = &r0;
    } else if (r0.copy == r1.copy) {
        lone = &r2, a = &r0, b = &r1;
    } else {
        return -1;
    }
    // Saturated indexes can lie so far apart that their difference would overflow an int.
    if (std::abs(std::int64_t(lone->copy) - a->copy) != 1)
        return -1;
    // The seam between the two copies, unwrapped.
    const double seam_x = (std::min(lone->copy, a->copy) + 0.5) * world_width_;
    // With width 360 and x values 170, 175 and 190 the copies are 0, 0 and 1 and the seam is at
    // 180; the cut points get wrapped x 180 on the copy 0 side and -180 on the copy 1 side.
    Vertex_record lone_a = seam_point(*lone, *a, seam_x, lone->copy);
    Vertex_record lone_b = seam_point(*lone, *b, seam_x, lone->copy);
    Vertex_record other_a = seam_point(*lone, *a, seam_x, a->copy);
    Vertex_record other_b = seam_point(*lone, *b, seam_x, a->copy);
    emit({ lone, &lone_a, &lone_b });
    emit({ &other_a, a, b });
    emit({ &other_a, b, &other_b });
    return 0;
}

void Sequence_tessellator::emit(const Triangle& triangle)
{
    if (!target_)
        return;
    for (Vertex_record* record : triangle) {
        if (record->number == -1)
            record->number = target_->add_vertex(
                { record->rx, record->ry }, { 0, 0 }, { record->u, record->v }, target_->fill_colour());
        else
            target_->repeat_vertex(record->number);
    }
}

} // namespace Vexa_runtimecore::Map_renderer
