/*
 * Stores the settings of a label class and keeps dependent ones in step: the priority follows its
 * kind and the placement, and the effective scale range is derived from the class's own range and
 * the layer's. Both ways of copying run through copy_settings, but they treat the id and a missing
 * symbol differently. label_text evaluates the expression for one feature's attributes.
 */
#include "labeling/classes/Label_class_.h"

#include "labeling/classes/Label_placement.h"

#include <atomic>

namespace Vexa_runtimecore::Labeling {

namespace {

// Ids start at 0, as fetch_add returns the value before the increment; the atomic keeps them
// distinct when threads create classes at once.
std::int32_t next_id()
{
    static std::atomic<std::int32_t> counter { 0 };
    return counter.fetch_add(1);
}

} // namespace

Label_class_::Label_class_()
    : id_(next_id())
{ }

Label_class_::Label_class_(std::shared_ptr<Label_symbol_interface> symbol, const std::string& expression)
    : symbol_(std::move(symbol))
    , id_(next_id())
{
    expression_.set_text(expression);
}

Label_class_::Label_class_(
    std::shared_ptr<Label_symbol_interface> symbol, const std::string& expression, const std::string& where_clause)
    : Label_class_(std::move(symbol), expression)
{
    set_where_clause(where_clause);
}

// The copy keeps the id of the original, so an id does not tell a class from its clones. The
// symbol is cloned instead of shared.
Label_class_::Label_class_(const Label_class_& other)
    : class_index(other.class_index)
    , symbol_(other.symbol_ ? other.symbol_->clone() : nullptr)
    , id_(other.id_)
{
    copy_settings(other);
}

// Keeps this object's id, and its symbol too when the other class has none.
void Label_class_::copy_from(const Label_class_& other)
{
    if (other.symbol_)
        symbol_ = other.symbol_->clone();
    copy_settings(other);
}

// A setting added to the class must be added here as well, or both kinds of copy lose it.
void Label_class_::copy_settings(const Label_class_& other)
{
    set_where_clause(other.where_clause_text_);
    expression_.set_text(other.expression_.text());
    priority_kind_ = other.priority_kind_;
    priority_ = other.priority_;
    set_duplicate_mode(other.duplicate_mode_);
    max_scale_ = other.max_scale_;
    min_scale_ = other.min_scale_;
    own_max_scale_ = other.own_max_scale_;
    own_min_scale_ = other.own_min_scale_;
    placement_ = other.placement_;
    conflict_level_ = other.conflict_level_;
    conflict_flag_ = other.conflict_flag_;
    placement_angle_ = other.placement_angle_;
    text_parameter_ = other.text_parameter_;
    use_coded_values_ = other.use_coded_values_;
    angle_parameter_ = other.angle_parameter_;
    conflict_buffer_ = other.conflict_buffer_;
    // Reads this object's placement_, so it must come after that is copied. A stored 0 becomes 1
    // for a line placement and 2 otherwise.
    text_wrap_mode_ = resolved_wrap_mode(other.text_wrap_mode_);
    text_wrap_width_ = other.text_wrap_width_;
    labels_visible_ = other.labels_visible_;
    label_scale_factor_ = other.label_scale_factor_;
    data_source_id_ = other.data_source_id_;
    opacity_ = other.opacity_;
    simplification_ = other.simplification_;
}

Geometry::Envelope_2D Label_class_::text_extent(const std::string& text) const
{
    if (!symbol_)
        return Geometry::Envelope_2D(0, 0, 0, 0);
    return symbol_->measure(text);
}

void Label_class_::set_where_clause(const std::string& text)
{
    where_clause_text_ = text;
    where_clause_.set_text(text);
}

void Label_class_::set_priority_kind(std::int32_t kind)
{
    priority_kind_ = kind;
    priority_ = default_priority(kind, placement_);
}

void Label_class_::set_priority(std::int32_t priority)
{
    priority_kind_ = 6;
    priority_ = priority;
}

void Label_class_::set_scale_range(double max_scale, double min_scale)
{
    max_scale_ = own_max_scale_ = max_scale;
    min_scale_ = own_min_scale_ = min_scale;
}

// Scales are denominators: the larger maximum and the smaller non-zero
// minimum give the narrower range; 0 is no limit.
void Label_class_::restrict_scale_range(double layer_max_scale, double layer_min_scale)
{
    // Starting from the own range lets a later call widen the result again: with 1000 and 50000 of
    // its own, a layer's 2000 and 20000 give 2000 and 20000, and a layer's 0 and 0 then bring back
    // 1000 and 50000.
    max_scale_ = own_max_scale_;
    min_scale_ = own_min_scale_;
    if (layer_max_scale > max_scale_)
        max_scale_ = layer_max_scale;
    // Without this return a layer with no limit would replace a minimum of 50000 by 0 and so
    // remove the class's own limit.
    if (layer_min_scale == 0)
        return;
    if (min_scale_ == 0 || min_scale_ > layer_min_scale)
        min_scale_ = layer_min_scale;
}

void Label_class_::set_placement(std::int32_t placement)
{
    placement_ = placement;
    set_priority(default_priority(priority_kind_, placement));
}

std::int32_t Label_class_::resolved_wrap_mode(std::int32_t mode) const
{
    if (mode != 0)
        return mode;
    return is_line_placement(placement_) ? 1 : 2;
}

std::string Label_class_::label_text(const Attribute_map& attributes) const
{
    return expression_.evaluate(attributes).to_string();
}

// The where clause plays no part in the answer.
bool Label_class_::is_valid() const
{
    return !expression_.is_empty_or_invalid() && symbol_ && symbol_->is_valid();
}

std::shared_ptr<Label_class_> clone_label_class(const Label_class_& label_class)
{
    return std::make_shared<Label_class_>(label_class);
}

} // namespace Vexa_runtimecore::Labeling
