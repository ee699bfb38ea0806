/*
 * Keeps a graphic's stored display state and its already built sequences in step. The setters
 * return early when the value is unchanged; otherwise they store it first and then push it into
 * the sequences, which may be absent. Whether sequences show depends on the visible flag together
 * with the last time check, and label texts need the labels flag as well. Copies go through
 * assign, which clones symbol and geometry but takes no sequences, so a copy draws nothing until
 * sequences are generated for it.
 */
#include "map_renderer/graphic/Graphic_2D.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Geometry.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/sequences/Sequence.h"
#include "map_renderer/sequences/Text_sequence.h"
#include "map_renderer/symbols/Symbol.h"

#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Times come from attributes: an offset past the 64-bit range stops at its
// end instead of wrapping around.
std::int64_t add_saturated(std::int64_t time, std::int64_t offset)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(time, offset, &sum))
        return sum;
    // An overflow needs both operands of the same sign, so the offset's sign alone tells which end
    // was passed: max - 5 plus 10 gives max, min + 5 plus -10 gives min.
    return offset > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

} // namespace

std::shared_ptr<Graphic> Graphic_2D::create()
{
    // The default constructor is private and out of reach for make_shared, hence the plain new;
    // clone can use make_shared because the copy constructor is public.
    return std::shared_ptr<Graphic_2D>(new Graphic_2D());
}

std::shared_ptr<Graphic> Graphic_2D::create(
    std::shared_ptr<Symbol> symbol, std::shared_ptr<Geometry::Geometry> geometry)
{
    std::shared_ptr<Graphic_2D> graphic(new Graphic_2D());
    graphic->set_symbol(std::move(symbol));
    graphic->set_geometry(std::move(geometry));
    return graphic;
}

Graphic_2D::Graphic_2D(const Graphic_2D& other)
    : Graphic()
    , std::enable_shared_from_this<Graphic_2D>()
    , in_time_extent_(other.in_time_extent_)
{
    // assign leaves in_time_extent_ alone, which is why the initializer list takes it over.
    assign(other);
}

std::string Graphic_2D::attributes_to_json() const
{
    return Map_renderer::attributes_to_json(attribute_map());
}

std::shared_ptr<Graphic> Graphic_2D::clone() const
{
    return std::make_shared<Graphic_2D>(*this);
}

void Graphic_2D::assign(const Graphic& other)
{
    const auto* source = dynamic_cast<const Graphic_2D*>(&other);
    if (source == nullptr)
        throw Common::Invalid_argument_exception(
            "Invalid assignment between different class instances.", Common::facility_map_rendering);
    // Without this exit, self-assignment would swap the symbol and geometry for clones and cut the
    // graphic off from others sharing them.
    if (source == this)
        return;
    // Clones: a copy shares neither symbol nor geometry with its source.
    set_symbol(source->symbol() ? source->symbol()->clone() : nullptr);
    set_geometry(source->geometry() ? std::shared_ptr<Geometry::Geometry>(source->geometry()->clone()) : nullptr);
    set_attributes(source->attribute_map());
    copy_display_state(*source);
    selection_symbol_in_use_ = source->selection_symbol_in_use_;
}

void Graphic_2D::for_each_sequence(const std::function<void(Sequence&)>& function) const
{
    if (sequences_)
        sequences_->for_each([&function](const std::shared_ptr<Sequence>& sequence) { function(*sequence); });
}

void Graphic_2D::show_sequences() const
{
    if (!sequences_)
        return;
    const bool shown = visible() && in_time_extent_;
    for_each_sequence([shown](Sequence& sequence) { sequence.set_visible(shown); });
    // Has to follow the loop, which gave label texts the same visibility as the rest; with labels
    // off this hides just them again.
    sequences_->set_visible_where(shown && labels_visible(), is_label_text);
}

void Graphic_2D::set_visible(bool visible)
{
    if (visible == this->visible())
        return;
    store_visible(visible);
    show_sequences();
}

void Graphic_2D::set_labels_visible(bool visible)
{
    if (visible == labels_visible())
        return;
    store_labels_visible(visible);
    // Switching labels on for a hidden graphic, or one outside the time extent, only records the
    // flag; show_sequences applies it later.
    if (sequences_)
        sequences_->set_visible_where(this->visible() && in_time_extent_ && visible, is_label_text);
}

void Graphic_2D::set_alpha(std::uint8_t alpha)
{
    if (alpha == this->alpha())
        return;
    store_alpha(alpha);
    for_each_sequence([alpha](Sequence& sequence) { sequence.set_alpha(alpha); });
}

void Graphic_2D::set_draw_order(std::int32_t draw_order)
{
    if (draw_order == this->draw_order())
        return;
    store_draw_order(draw_order);
    // The sequence keeps its owner and part.
    for_each_sequence([draw_order](Sequence& sequence) {
        auto key = sequence.sort_key();
        key.order = draw_order;
        sequence.set_sort_key(key);
    });
}

void Graphic_2D::set_selection_symbol_in_use(std::int32_t in_use)
{
    if (in_use == selection_symbol_in_use_)
        return;
    selection_symbol_in_use_ = in_use;
    // The built-in selected look gives way while the layer uses its own selection symbol, and
    // returns with 0 if the graphic is still selected.
    const bool selected_style = selected() && in_use == 0;
    for_each_sequence([selected_style](Sequence& sequence) { sequence.set_selected(selected_style); });
}

Time_extent Graphic_2D::time_extent(
    const std::string& start_name, const std::string& end_name, std::int64_t offset) const
{
    static const Variant none;
    const Variant& start_value = start_name.empty() ? none : attribute(start_name);
    const Variant& end_value = end_name.empty() ? none : attribute(end_name);
    const bool no_start = start_value.type() == Variant::type_empty;
    const bool no_end = end_value.type() == Variant::type_empty;
    if (no_start && no_end)
        return {};
    // One attribute alone makes an instant.
    Time_extent extent { (no_start ? end_value : start_value).to_int64(),
        (no_end ? start_value : end_value).to_int64() };
    // The extreme values are kept as they are: with an offset of 10, a start of min would
    // otherwise become min + 10, an ordinary time. A lone start of 100 with offset 5 gives 105 for
    // both ends.
    if (extent.start != std::numeric_limits<std::int64_t>::min())
        extent.start = add_saturated(extent.start, offset);
    if (extent.end != std::numeric_limits<std::int64_t>::max())
        extent.end = add_saturated(extent.end, offset);
    return extent;
}

bool Graphic_2D::in_time_extent(const Time_extent& layer_extent, const std::string& start_name,
    const std::string& end_name, std::int64_t offset) const
{
    const auto extent = time_extent(start_name, end_name, offset);
    // A graphic without time values passes whatever the layer's extent is.
    return extent.unbounded() || layer_extent.intersects(extent);
}

bool Graphic_2D::update_time_visibility(
    const Time_extent& layer_extent, const std::string& start_name, const std::string& end_name, std::int64_t offset)
{
    // Stored before show_sequences, which reads it; later calls of set_visible and
    // set_labels_visible combine with it too.
    in_time_extent_ = in_time_extent(layer_extent, start_name, end_name, offset);
    show_sequences();
    return in_time_extent_;
}

} // namespace Vexa_runtimecore::Map_renderer
