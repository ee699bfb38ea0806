// The label layer's life, the engine's callbacks and the graphics-container
// operations that fade rather than cut.

#include "map_renderer/label_layer/Label_layer.h"

#include "common/errors/Exception.h"
#include "common/threads/Scheduler_registry.h"
#include "geometry/model/Point.h"
#include "labeling/classes/Label_class.h"
#include "labeling/engine/Label_layout.h"
#include "labeling/placement/Placing_label_engine_2D_.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/label_layer/label_attributes.h"
#include "map_renderer/symbols/Text_symbol_carrier.h"
#include "map_renderer/pipeline/points_to_pixels.h"
#include "map_renderer/symbols/Text_symbol.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// A move or turn starts at the animation clock's time plus the smallest
// float step, so that it reads as started even at the clock's origin.
constexpr float start_epsilon = 1.1920929e-07f;
// In points, per axis: a smaller change of offset starts no move.
constexpr float least_offset_change = 0.001f;
constexpr float least_turn = 0.01f;

// The engine gives offsets in pixels, while marker symbols keep theirs in points.
Geometry::Point_2D label_offset_points(Geometry::Point_2D pixels)
{
    const float per_point = points_to_pixels();
    return { static_cast<float>(pixels.x / per_point), static_cast<float>(pixels.y / per_point) };
}

// The byte of an opacity that may come from outside input.
std::uint8_t label_opacity_byte(double opacity)
{
    // std::clamp lets NaN through, and converting NaN to an integer is undefined, so it is
    // replaced first.
    if (std::isnan(opacity))
        opacity = 1.0;
    // The fraction is cut off, not rounded: 0.5 gives 127.
    return static_cast<std::uint8_t>(std::clamp(opacity, 0.0, 1.0) * 255.0);
}

// Null when the graphic has no symbol or one of another kind. The pointer does not own the symbol,
// so it may be used only while the graphic is kept from changing it.
Text_symbol* label_text_symbol_of(const Graphic& graphic)
{
    return dynamic_cast<Text_symbol*>(graphic.symbol().get());
}

} // namespace

// The constructor is private, which rules out make_shared; the layer is already owned by a
// shared_ptr when initialize runs.
std::shared_ptr<Label_layer> Label_layer::create()
{
    auto layer = std::shared_ptr<Label_layer>(new Label_layer());
    layer->initialize(nullptr, nullptr, nullptr);
    return layer;
}

Label_layer::Label_layer()
    : Graphics_layer(nullptr, 1)
    , m_dirty_since(Performance_counter::seconds())
    , m_clock_origin(Performance_counter::seconds())
{
    m_pass_extent.set_empty();
    m_engine = Labeling::Placing_label_engine_2D_::create(*this);
    // Both slots start with a task that is already done, so that the first
    // pass and the first step find their predecessor finished. Without the
    // schedulers (no map made yet) they stay empty, and stepping or stopping
    // fails with the task library's invalid-operation error.
    try {
        const pplx::task_options inline_options(Common::get_inline_scheduler());
        m_step_task = pplx::create_task([] { }, inline_options);
        m_labeling_task = m_step_task;
    } catch (const Common::Exception&) {
    }
}

Label_layer::~Label_layer()
{
    // A pass calls back into this layer through the engine: it must end
    // before the layer goes, whoever drops the last reference.
    try {
        stop_labeling();
    } catch (const std::exception&) {
        // Empty slots: nothing ran.
    }
    // Released here, while the layer's other members still exist. Left to member destruction it
    // would go after the mutexes and task slots, because m_engine is declared before them.
    m_engine.reset();
}

// Builds the whole graphic before handing it over, so no lock is needed until add_graphic. Returns
// -1 when the class has no text symbol to clone.
std::int32_t Label_layer::add_label(
    const std::string& text, const Labeling::Label_class& label_class, const Labeling::Render_position<2>& position)
{
    const std::shared_ptr<Text_symbol> symbol = label_symbol(label_class);
    if (symbol == nullptr)
        return -1;
    symbol->set_text(text);
    symbol->set_angle_alignment(position.follows_line() ? Marker_symbol::map : Marker_symbol::screen);
    // The turn belongs to the graphic, set by rotate_to below; an angle left over from the class's
    // symbol would add to it.
    symbol->set_angle(0.0);
    const Geometry::Point_2D offset = label_offset_points(position.offset());
    symbol->set_offsets(static_cast<float>(offset.x), static_cast<float>(offset.y));
    symbol->set_halo_flag(0);
    // Glyph textures are what can be drawn glyph by glyph.
    if (position.has_glyph_placements() && symbol->type() == Symbol_type::texture_font) {
        // A position made without a label family has no text layout of its
        // own: the text's plain one measures the same glyphs.
        std::shared_ptr<const Text_layout> glyph_metrics = position.text_layout();
        if (!glyph_metrics)
            glyph_metrics = Text_layout::for_text(text);
        symbol->set_layout(Label_layout::create(std::move(glyph_metrics), position.glyph_placements()));
    }
    const Geometry::Point_2D anchor = position.point();
    auto graphic = Graphic_2D::create(symbol, std::make_shared<Geometry::Point>(anchor));
    // add_graphic sets the alpha to 0 for the fade-in, so the attribute is what keeps the label's
    // full opacity.
    const std::uint8_t opacity = label_opacity_byte(position.opacity());
    graphic->set_attribute(Common::label_o_key, Variant(static_cast<std::int32_t>(opacity)));
    graphic->set_alpha(opacity);
    const auto min_scale = static_cast<float>(position.minimum_scale());
    // The upper limit is the scale from decluttering, not one from the label class.
    const auto max_scale = static_cast<float>(position.declutter_scale());
    graphic->set_attribute(Common::label_min_scale_key, Variant(min_scale));
    graphic->set_attribute(Common::label_max_scale_key, Variant(max_scale));
    // A limit of 0 or less means there is none and must not become a threshold.
    for (const float limit : { min_scale, max_scale })
        if (limit > 0)
            update_scale_thresholds_(limit, m_last_scale.load());
    // Glyphs placed one by one carry their own turn.
    if (!position.has_glyph_placements())
        if (auto* graphic_2D = dynamic_cast<Graphic_2D*>(graphic.get()))
            graphic_2D->rotate_to(static_cast<float>(position.angle()), { 0, 0 });
    // This class's override, which starts the fade-in.
    return add_graphic(std::move(graphic));
}

// The clone is what lets each label have its own text, offset and layout; changing the carried
// symbol would change every label of the class. Null when the class's symbol carries no text
// symbol.
std::shared_ptr<Text_symbol> Label_layer::label_symbol(const Labeling::Label_class& label_class)
{
    const auto label_symbol = label_class.symbol();
    const auto* carrier = dynamic_cast<const Text_symbol_carrier*>(label_symbol.get());
    if (carrier == nullptr)
        return nullptr;
    const std::shared_ptr<const Text_symbol> text_symbol = carrier->carried_text_symbol();
    if (text_symbol == nullptr)
        return nullptr;
    return std::dynamic_pointer_cast<Text_symbol>(text_symbol->clone());
}

// The anchor goes straight to the graphic with no animation, unlike the offset and the angle.
void Label_layer::set_label_anchor(std::int32_t id, Geometry::Point_2D point)
{
    if (contains_graphic(id))
        move_graphic(id, point);
}

void Label_layer::set_label_offset(std::int32_t id, Geometry::Point_2D offset)
{
    // The label may be removed between this check and the lock in animate_offset, which looks the
    // graphic up again and returns when it is gone.
    if (contains_graphic(id))
        animate_offset(id, label_offset_points(offset));
}

void Label_layer::set_label_text(std::int32_t id, const std::string& text)
{
    change_label_symbol_(id, [&text](Text_symbol& symbol) {
        // Equal text reports no change, which spares setting the symbol again.
        if (symbol.text() == text)
            return false;
        // The new text drops the symbol's layout; a label along a line keeps
        // one of its kind, for the placements the engine sends with the text
        // (they may also stay the same).
        const auto along_line = std::dynamic_pointer_cast<const Label_layout>(symbol.layout());
        symbol.set_text(text);
        // set_label_glyphs replaces the placements only where a Label_layout exists: with none
        // left here, the placements that follow the text would be ignored.
        if (along_line)
            symbol.set_layout(Label_layout::create(Text_layout::for_text(text), along_line->glyph_placements()));
        return true;
    });
}

void Label_layer::set_label_angle(std::int32_t id, double angle)
{
    if (contains_graphic(id))
        animate_angle(id, static_cast<float>(angle));
}

// Works only on labels that add_label gave glyph placements; one with a plain layout has no
// Label_layout and stays as it is. Equal placements count as no change.
void Label_layer::set_label_glyphs(std::int32_t id, const std::vector<Labeling::Glyph_placement>& glyphs)
{
    change_label_symbol_(id, [&glyphs](Text_symbol& symbol) {
        if (symbol.type() != Symbol_type::texture_font)
            return false;
        const auto layout = std::dynamic_pointer_cast<const Label_layout>(symbol.layout());
        if (layout == nullptr || layout->glyph_placements() == glyphs)
            return false;
        symbol.set_layout(layout->with_placements(glyphs));
        return true;
    });
}

// `change` edits the symbol in place and answers whether it did anything; false, like an unknown
// id or a symbol of another kind, ends the call without a redraw.
void Label_layer::change_label_symbol_(std::int32_t id, const std::function<bool(Text_symbol&)>& change)
{
    std::shared_ptr<Symbol> symbol;
    {
        const std::lock_guard lock(graphics_mutex());
        const auto graphic = find_graphic_(id);
        Text_symbol* text_symbol = graphic ? label_text_symbol_of(*graphic) : nullptr;
        if (text_symbol == nullptr || !change(*text_symbol))
            return;
        // An owning reference, because the graphic may be removed once the lock is released and
        // the symbol must last until set_graphic_symbol has taken it.
        symbol = graphic->symbol();
    }
    set_graphic_symbol(id, std::move(symbol));
}

void Label_layer::set_label_visible(std::int32_t id, bool visible)
{
    set_graphic_visible(id, visible);
}

// The opacity goes both into the attribute, where add_label also keeps it, and into the graphic's
// drawn alpha.
void Label_layer::set_label_opacity(std::int32_t id, double opacity)
{
    const std::uint8_t byte = label_opacity_byte(opacity);
    const std::lock_guard lock(graphics_mutex());
    const auto graphic = find_graphic_(id);
    if (graphic == nullptr)
        return;
    graphic->set_attribute(Common::label_o_key, Variant(static_cast<std::int32_t>(byte)));
    if (auto* graphic_2D = dynamic_cast<Graphic_2D*>(graphic.get()))
        graphic_2D->update_alpha(byte);
    mark_changed();
}

void Label_layer::set_label_min_scale(std::int32_t id, double scale)
{
    store_scale_limit_(id, Common::label_min_scale_key, scale);
}

void Label_layer::set_label_max_scale(std::int32_t id, double scale)
{
    store_scale_limit_(id, Common::label_max_scale_key, scale);
}

// Shared by both limits, with `name` choosing the attribute. The value is stored even when it is 0
// or less, which lifts the limit.
void Label_layer::store_scale_limit_(std::int32_t id, const char* name, double scale)
{
    {
        const std::lock_guard lock(graphics_mutex());
        const auto graphic = find_graphic_(id);
        if (graphic == nullptr)
            return;
        graphic->set_attribute(name, Variant(static_cast<float>(scale)));
    }
    // Done after the graphics mutex is released. The scale of the last frame decides on which side
    // of the current view the limit lies.
    if (scale > 0)
        update_scale_thresholds_(static_cast<float>(scale), m_last_scale.load());
}

// Through this class's remove_graphic, so a shown label stays in the layer under its id until it
// has faded out.
void Label_layer::remove_label(std::int32_t id)
{
    remove_graphic(id);
}

// Alpha and flags are set before the base class takes the graphic, so no frame can draw it at full
// opacity first. The id exists only afterwards, which is why it joins the animating set last. Null
// and a refused graphic both give -1.
std::int32_t Label_layer::add_graphic(std::shared_ptr<Graphic> graphic)
{
    if (graphic == nullptr)
        return -1;
    graphic->set_alpha(0);
    // One word holds the flags and, in its low bits, the number of fade steps.
    graphic->set_attribute(
        Common::label_flags_key, Variant(fade_word::fading | fade_word::target_visible | fade_steps()));
    const std::int32_t id = Graphics_layer::add_graphic(std::move(graphic));
    if (id != -1) {
        const std::lock_guard lock(m_animation_mutex);
        m_animating.insert(id);
    }
    return id;
}

// Three cases: a label shown or fading in starts a fade-out that ends in removal; one already
// fading out only gets the removal flag; one hidden and at rest is removed at once, as there is
// nothing to fade.
void Label_layer::remove_graphic(std::int32_t id)
{
    const std::lock_guard lock(graphics_mutex());
    const auto graphic = find_graphic_(id);
    if (graphic == nullptr)
        return;
    const std::uint32_t word = label_attributes::read_uint32(*graphic, Common::label_flags_key);
    if ((word & fade_word::target_visible) != 0) {
        // The word is written anew rather than combined with the old one: that drops
        // target_visible and sets the step count afresh.
        graphic->set_attribute(Common::label_flags_key,
            Variant(fade_word::fading | fade_word::remove_when_faded | fade_word::hidden_on_request | fade_steps()));
        join_animating_set_(id);
    } else if ((word & fade_word::fading) != 0) {
        // Keeping the rest of the word lets the running fade go on with its remaining steps. A
        // second removal of the same label ends up here and changes nothing.
        graphic->set_attribute(Common::label_flags_key, Variant(word | fade_word::remove_when_faded));
    } else {
        remove_held_graphic_(id);
    }
}

// Reads the state the label is heading for, not its alpha, so a label that has just begun to fade
// in already counts as visible. False for an unknown id.
bool Label_layer::is_graphic_visible(std::int32_t id) const
{
    const std::lock_guard lock(graphics_mutex());
    const auto graphic = find_graphic_(id);
    return graphic != nullptr
        && (label_attributes::read_uint32(*graphic, Common::label_flags_key) & fade_word::target_visible) != 0;
}

void Label_layer::set_graphic_visible(std::int32_t id, bool visible)
{
    const std::lock_guard lock(graphics_mutex());
    // A hide from here is marked as requested; showing the label again drops the mark.
    if (const auto graphic = find_graphic_(id))
        fade_label_(visible, !visible, *graphic);
}

// Starts a fade only when the target changes, so repeating the same request every pass does not
// restart it.
void Label_layer::fade_label_(bool visible, bool hidden_on_request, Graphic& graphic)
{
    const std::uint32_t word = label_attributes::read_uint32(graphic, Common::label_flags_key);
    const bool shown = (word & fade_word::target_visible) != 0;
    const bool requested = (word & fade_word::hidden_on_request) != 0;
    if (shown == visible && requested == hidden_on_request)
        return;
    // A label on its way out cannot be brought back; showing that text again takes a new label.
    if ((word & fade_word::remove_when_faded) != 0)
        return;
    if (shown != visible) {
        // For a label to be shown with 18 steps this gives fading, target_visible and 18; for one
        // to be hidden, target_visible is left out.
        std::uint32_t faded = (visible ? fade_word::fading | fade_word::target_visible : fade_word::fading)
            | fade_steps();
        if (hidden_on_request)
            faded |= fade_word::hidden_on_request;
        graphic.set_attribute(Common::label_flags_key, Variant(faded));
        join_animating_set_(graphic.id());
        return;
    }
    // The label already has the wanted target and only the mark differs: it is added without
    // touching a running fade or its steps.
    graphic.set_attribute(Common::label_flags_key, Variant(word | fade_word::hidden_on_request));
}

// Takes points, not pixels. Without move steps the offset is set at once; otherwise the start
// time, the target and the present offset are stored in the graphic's attributes for the animation
// steps to work from.
void Label_layer::animate_offset(std::int32_t id, Geometry::Point_2D target)
{
    const std::lock_guard lock(graphics_mutex());
    const auto graphic = find_graphic_(id);
    // Casting a null graphic gives null, so an unknown id ends at the check below.
    auto* graphic_2D = dynamic_cast<Graphic_2D*>(graphic.get());
    const auto* marker = graphic ? dynamic_cast<const Marker_symbol*>(graphic->symbol().get()) : nullptr;
    if (graphic_2D == nullptr || marker == nullptr)
        return;
    if (move_steps() == 0) {
        if (graphic_2D->set_marker_offset(target.x, target.y))
            mark_changed();
        return;
    }
    // A target that arrives during a move starts from the offset the marker has now, not from the
    // previous target.
    const Geometry::Point_2D current { marker->xoffset(), marker->yoffset() };
    // Both axes must be within the tolerance: a target 0.0005 to the right is ignored, but not if
    // it is also 2 points higher.
    if (std::abs(current.x - target.x) <= least_offset_change && std::abs(current.y - target.y) <= least_offset_change)
        return;
    graphic->set_attribute(Common::label_mf_key, Variant(animation_start_value_()));
    graphic->set_attribute(Common::label_nx_key, Variant(target.x));
    graphic->set_attribute(Common::label_ny_key, Variant(target.y));
    graphic->set_attribute(Common::label_ox_key, Variant(current.x));
    graphic->set_attribute(Common::label_oy_key, Variant(current.y));
    notify_updated(id);
    // Joined once the attributes are complete, still inside the graphics mutex, which must be
    // taken before the animation mutex.
    join_animating_set_(id);
}

// The same course as animate_offset, with the angle held by the graphic instead of its symbol, so
// no marker is needed.
void Label_layer::animate_angle(std::int32_t id, double angle)
{
    const std::lock_guard lock(graphics_mutex());
    const auto graphic = find_graphic_(id);
    auto* graphic_2D = dynamic_cast<Graphic_2D*>(graphic.get());
    if (graphic_2D == nullptr)
        return;
    if (rotate_steps() == 0) {
        if (graphic_2D->rotate_to(static_cast<float>(angle), { 0, 0 }))
            mark_changed();
        return;
    }
    const double current = graphic->angle();
    // Too small a turn to animate; the attributes stay untouched and the label keeps its present
    // angle.
    if (std::abs(angle - current) <= static_cast<double>(least_turn))
        return;
    graphic->set_attribute(Common::label_rf_key, Variant(animation_start_value_()));
    graphic->set_attribute(Common::label_na_key, Variant(angle));
    graphic->set_attribute(Common::label_oa_key, Variant(current));
    notify_updated(id);
    join_animating_set_(id);
}

// The added step counts only close to the origin: 0 ms becomes a value above zero, while at 1000
// ms it is lost in float rounding.
float Label_layer::animation_start_value_() const
{
    return static_cast<float>(now_milliseconds_()) + start_epsilon;
}

// The counter gives seconds, animations use milliseconds: 1.25 s after the origin is 1250.
double Label_layer::now_milliseconds_() const
{
    return (Performance_counter::seconds() - m_clock_origin.load()) * 1000.0;
}

// Called with the graphics mutex held. The set keeps an id once, so a label that fades, moves and
// turns at the same time is still one entry.
void Label_layer::join_animating_set_(std::int32_t id)
{
    const std::lock_guard lock(m_animation_mutex);
    m_animating.insert(id);
}

// Asks only the set, without looking at the graphics, so the graphics mutex is not needed.
bool Label_layer::is_animating() const
{
    const std::lock_guard lock(m_animation_mutex);
    return !m_animating.empty();
}

} // namespace Vexa_runtimecore::Map_renderer
