// Graphic_2D: building its sequences and changing them in place.

#include "map_renderer/graphic/Graphic_2D.h"

#include "common/errors/Exception.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/base/Transformation_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/model/Point.h"
#include "labeling/values/angle_degrees.h"
#include "map_renderer/graphic/Graphic_update.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/points_to_pixels.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/Text_sequence.h"
#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/Symbol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Symbol type flags: the family byte.
constexpr int marker_family = 0x100;
constexpr int line_family = 0x200;
// Either this bit or the line bit makes a refresh ask update_from to keep the joined lines.
constexpr int fill_family = 0x400;

// Offsets are kept in points, sequences measured in device pixels.
Geometry::Point_2D to_pixels(Geometry::Point_2D offset)
{
    const double k = points_to_pixels();
    return { offset.x * k, offset.y * k };
}

// The joined lines are what a scale change must extrude again.
bool scale_dependent_in(const Multi_sequence* list)
{
    return list != nullptr && list->has_joined_lines();
}

void report(const char* what, const std::exception* error)
{
    // Only the engine's own exceptions add their message. The cast of a null pointer gives null,
    // so the catch-all handlers can pass nullptr and get the bare headline.
    const auto* engine_error = dynamic_cast<const Common::Exception*>(error);
    if (engine_error != nullptr)
        std::fprintf(stderr, "%s: %s\n", what, engine_error->message().c_str());
    else
        std::fprintf(stderr, "%s\n", what);
}

} // namespace

bool Graphic_2D::has_geometry() const
{
    return geometry() && !geometry()->is_empty();
}

// Has the factory create the list, then applies the display state the factory was not given. It
// changes no member, so callers can build a replacement while the current sequences are still in
// place. The symbol must not be null, as its type is read here; both callers check that first. The
// result is null when the factory makes nothing.
std::shared_ptr<Multi_sequence> Graphic_2D::build_sequences(const Sequence_factory& factory,
    const std::shared_ptr<Symbol>& symbol, Geometry::Point_2D marker_offset, float renderer_angle) const
{
    // Brings the sum of both rotations into 0 to 360 for the factory: 170 plus 30 is 200,
    // normalized to -160, and adding 360 gives 200 again.
    double angle = normalize_longitude_degrees(static_cast<double>(this->angle()) + renderer_angle);
    if (angle < 0)
        angle += 360;
    const Sort_key key { draw_order(), id(), 0 };
    const bool selected_style = selected() && selection_symbol_in_use_ == 0;
    auto list = factory.create_sequences(
        symbol, geometry(), key, static_cast<float>(angle), id(), marker_offset.x, marker_offset.y, selected_style);
    if (!list)
        return nullptr;

    // The same two passes as show_sequences, but on a list that is not yet stored in sequences_.
    const bool shown = visible() && in_time_extent_;
    list->for_each([&](const std::shared_ptr<Sequence>& sequence) {
        sequence->set_visible(shown);
        sequence->set_selected(selected_style);
        if (alpha() != 255)
            sequence->set_alpha(alpha());
    });
    list->set_visible_where(shown && labels_visible(), is_label_text);
    // The scale turns about the offset in points, as the factory placed it.
    if ((symbol->type() & marker_family) != 0 && scale() != 1.0f)
        list->for_each(
            [&](const std::shared_ptr<Sequence>& sequence) { sequence->scale_offsets(scale(), marker_offset); });
    return list;
}

void Graphic_2D::generate_sequences(const Sequence_factory& factory, const std::shared_ptr<Symbol>& symbol,
    Geometry::Point_2D marker_offset, float renderer_angle)
{
    // Cleared up front, so the early return below also leaves the graphic without scale
    // dependence.
    set_scale_dependent(false);
    if (!has_geometry() || !symbol) {
        release_sequences();
        return;
    }
    std::shared_ptr<Multi_sequence> old;
    try {
        auto fresh = build_sequences(factory, symbol, marker_offset, renderer_angle);
        // Reached only when building succeeded: if build_sequences throws, sequences_ keeps the
        // previous list and old stays null, so nothing is removed below. A null result is stored
        // as well, which clears the graphic and retires its previous sequences.
        old = std::exchange(sequences_, fresh);
        if (fresh) {
            fresh->add_to_buffer(factory.buffer());
            set_scale_dependent(scale_dependent_in(fresh.get()));
        }
    } catch (const std::exception& error) {
        set_scale_dependent(false);
        report("Failed to generate sequences for graphic", &error);
    } catch (...) {
        set_scale_dependent(false);
        report("Failed to generate sequences for graphic", nullptr);
    }
    // Also after a failure: nothing holds the old sequences any more, so
    // left in the buffer they would be drawn for good.
    if (old)
        old->remove_from_buffer();
}

void Graphic_2D::refresh_scale_dependent_sequences(const Sequence_factory& factory,
    const std::shared_ptr<Symbol>& symbol, Geometry::Point_2D marker_offset, float renderer_angle)
{
    if (!has_geometry() || !symbol)
        return;
    if (!sequences_) {
        generate_sequences(factory, symbol, marker_offset, renderer_angle);
        return;
    }
    // The flag was recorded from the joined lines of the last build; without such lines a change
    // of map scale needs no new sequences.
    if (!scale_dependent())
        return;
    try {
        const auto fresh = build_sequences(factory, symbol, marker_offset, renderer_angle);
        // An empty list stands in when the factory makes nothing, so update_from still runs and
        // can retire what is there.
        Multi_sequence new_list = fresh ? *fresh : Multi_sequence();
        std::vector<std::shared_ptr<Sequence>> candidates;
        // Remembered before the list is moved away, because afterwards only the pointers tell a
        // newly built sequence from one that was kept.
        new_list.for_each([&candidates](const std::shared_ptr<Sequence>& sequence) { candidates.push_back(sequence); });

        const bool keep_joined = (symbol->type() & (line_family | fill_family)) != 0;
        const Multi_sequence retired = sequences_->update_from(std::move(new_list), keep_joined);
        // What update_from hands back has to leave the buffer here, while this list still reaches
        // it.
        retired.remove_from_buffer();
        // The new sequences that were appended rather than taken over.
        sequences_->for_each([&](const std::shared_ptr<Sequence>& sequence) {
            // Sequences kept from before have their buffer place already and must not be added
            // twice. If A is kept and a new B is appended, only B is among the candidates and gets
            // added. Placeholders are passed over.
            if (sequence->type() != Sequence::placeholder_type
                && std::find(candidates.begin(), candidates.end(), sequence) != candidates.end())
                sequence->add_to_buffer(factory.buffer());
        });
        // Recorded again, since the rebuilt list may no longer hold joined lines. If anything
        // above throws, the flag stays set and the next refresh tries again.
        set_scale_dependent(scale_dependent_in(sequences_.get()));
    } catch (const std::exception& error) {
        report("Failed to refresh scale dependent sequences for graphic", &error);
    } catch (...) {
        report("Failed to refresh scale dependent sequences for graphic", nullptr);
    }
}

void Graphic_2D::release_sequences()
{
    // Comes before the reset, after which the graphic can no longer reach its entries in the
    // buffer.
    if (sequences_)
        sequences_->remove_from_buffer();
    sequences_.reset();
}

bool Graphic_2D::update_alpha(std::uint8_t alpha)
{
    // Stored even when the answer is false, so that a later build picks it up. Unlike set_alpha,
    // an equal value is not skipped.
    store_alpha(alpha);
    if (!has_geometry() || !sequences_)
        return false;
    for_each_sequence([alpha](Sequence& sequence) { sequence.set_alpha(alpha); });
    return true;
}

bool Graphic_2D::rotate_to(float angle, Geometry::Point_2D marker_offset)
{
    const double old_angle = normalize_longitude_degrees(this->angle());
    const double new_angle = normalize_longitude_degrees(angle);
    store_angle(static_cast<float>(new_angle));
    if (!has_geometry() || !sequences_)
        return false;
    // The sequences already carry the old angle, so only the difference is applied, by the short
    // way round: from 170 to 200 the new angle is -160, the difference -330, and the turn 30.
    const auto turn = static_cast<float>(normalize_longitude_degrees(new_angle - old_angle));
    const auto centre = to_pixels(marker_offset);
    for_each_sequence([&](Sequence& sequence) { sequence.rotate_offsets(turn, centre); });
    return true;
}

bool Graphic_2D::scale_to(float scale, Geometry::Point_2D marker_offset)
{
    // Taken before the new scale is stored, since existing sequences already carry the old one:
    // going from 2 to 3 scales them by 1.5.
    const float ratio = scale / this->scale();
    store_scale(scale);
    if (!has_geometry() || !sequences_)
        return false;
    const auto centre = to_pixels(marker_offset);
    for_each_sequence([&](Sequence& sequence) { sequence.scale_offsets(ratio, centre); });
    return true;
}

// Works on the geometry object itself, so others sharing it see the move too. The geometry must
// not be null; both callers check has_geometry first.
std::optional<Geometry::Point_2D> Graphic_2D::move_anchor_to(Geometry::Point_2D point)
{
    auto& shape = *geometry();
    Geometry::Point_2D anchor;
    switch (shape.get_type()) {
    case Geometry::Geometry_type::Point:
        anchor = static_cast<const Geometry::Point&>(shape).get_xy();
        break;
    case Geometry::Geometry_type::Multi_point:
    case Geometry::Geometry_type::Polyline:
    case Geometry::Geometry_type::Polygon:
        anchor = Geometry::envelope_2D_of(shape).get_center();
        break;
    default:
        // Other geometry types have no anchor and are left unchanged.
        return std::nullopt;
    }
    // A polyline with the envelope (0, 0) to (10, 4) has its anchor at (5, 2); moving it to (8, 2)
    // translates it by (3, 0).
    const Geometry::Point_2D translation { point.x - anchor.x, point.y - anchor.y };
    Geometry::Transformation_2D shift;
    shift.xd = translation.x;
    shift.yd = translation.y;
    shape.apply_transformation(shift);
    return translation;
}

bool Graphic_2D::move_to(Geometry::Point_2D point)
{
    if (!has_geometry())
        return false;
    // Needs no sequences: without them the geometry still moves, the loop below does nothing, and
    // the answer is true.
    const auto translation = move_anchor_to(point);
    constexpr double epsilon = 2.220446049250313e-16;
    // The limit is absolute and both axes must be within it to count as no move.
    if (!translation || (std::abs(translation->x) <= epsilon && std::abs(translation->y) <= epsilon))
        return false;
    for_each_sequence([&](Sequence& sequence) { sequence.move_origin(*translation); });
    return true;
}

bool Graphic_2D::set_marker_offset(double x, double y)
{
    // The offset belongs to the symbol, so the change reaches every graphic that shares this
    // symbol object, while only this graphic's sequences are shifted below.
    auto* marker = dynamic_cast<Marker_symbol*>(symbol().get());
    if (marker == nullptr || (symbol()->type() & marker_family) == 0)
        return false;
    const double old_x = marker->xoffset();
    const double old_y = marker->yoffset();
    if (std::abs(x - old_x) <= 1e-6 && std::abs(y - old_y) <= 1e-6)
        return false;
    // The symbol takes floats, so a small change can round away: from 1000 to 1000.00002 passes
    // the tolerance above but gives the same float, and the symbol is not invalidated.
    if (static_cast<float>(x) != marker->xoffset() || static_cast<float>(y) != marker->yoffset()) {
        marker->set_offsets(static_cast<float>(x), static_cast<float>(y));
        marker->invalidate();
    }
    // Uses the offsets read before set_offsets, because the sequences already include them and
    // need only the difference.
    const auto shift = to_pixels({ x - old_x, y - old_y });
    for_each_sequence([&](Sequence& sequence) { sequence.translate_offsets(shift); });
    return true;
}

// Collects all flagged changes into one Vertex_update, so each sequence is updated once instead of
// once per change. Parts not flagged keep the defaults of Vertex_update, and the answer is true
// even if no flag is set.
bool Graphic_2D::apply_update(const Graphic_update& update, Geometry::Point_2D marker_offset)
{
    if (!has_geometry() || !sequences_)
        return false;
    Sequence::Vertex_update change;
    change.centre = to_pixels(marker_offset);
    if ((update.changed & Graphic_update::position_changed) != 0) {
        // Handled first, so that a geometry without an anchor ends the call before angle, scale or
        // alpha are stored.
        change.move = move_anchor_to({ update.x, update.y });
        if (!change.move)
            return false;
    }
    if ((update.changed & Graphic_update::angle_changed) != 0) {
        const double old_angle = normalize_longitude_degrees(angle());
        const double new_angle = normalize_longitude_degrees(update.angle);
        store_angle(static_cast<float>(new_angle));
        change.rotate = static_cast<float>(normalize_longitude_degrees(new_angle - old_angle));
    }
    if ((update.changed & Graphic_update::scale_changed) != 0) {
        // As in scale_to, the ratio has to be taken before store_scale overwrites the old value.
        change.scale = update.scale / scale();
        store_scale(update.scale);
    }
    if ((update.changed & Graphic_update::alpha_changed) != 0) {
        // Only the low byte counts: 300 becomes 44.
        const auto alpha = static_cast<std::uint8_t>(update.alpha & 0xff);
        store_alpha(alpha);
        change.alpha = alpha;
    }
    for_each_sequence([&change](Sequence& sequence) { sequence.update_vertices(change); });
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
