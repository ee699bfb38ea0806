/*
 * Abstract settings and queries of one label class, so that code can work with a class without
 * knowing how it is stored. Some settings affect each other, so the order of the setter calls
 * matters: in Label_class_, the placement and the priority kind both replace the stored priority.
 */
#pragma once

#include "labeling/classes/Label_symbol_interface.h"
#include "labeling/expressions/Label_expression.h"
#include "labeling/expressions/Where_clause.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Labeling {

// Which features of a layer get labels, their text and how they are placed.
// Classes are shared: configured by one thread, then only read.
class Label_class
{
public:
    virtual ~Label_class() = default;
    virtual void set_symbol(std::shared_ptr<Label_symbol_interface> symbol) = 0;
    virtual std::shared_ptr<Label_symbol_interface> symbol() const = 0;
    // Label_class_ measures with its symbol and gives an envelope of four zeros when there is
    // none.
    virtual Geometry::Envelope_2D text_extent(const std::string& text) const = 0;
    virtual void set_expression(const std::string& text) = 0;
    virtual const Label_expression& expression() const = 0;
    virtual std::int32_t id() const = 0;
    virtual void set_where_clause(const std::string& text) = 0;
    virtual const std::string& where_clause_text() const = 0;
    virtual bool where_clause_is_empty() const = 0;
    virtual const Where_clause& where_clause() const = 0;
    virtual std::int32_t where_clause_status() const = 0;
    virtual void set_priority_kind(std::int32_t kind) = 0;
    virtual std::int32_t priority_kind() const = 0;
    // In Label_class_ a later set_placement or set_priority_kind overwrites this value, so an
    // explicit priority goes in last.
    virtual void set_priority(std::int32_t priority) = 0;
    virtual std::int32_t priority() const = 0;
    virtual double max_scale() const = 0;
    virtual double min_scale() const = 0;
    // Scales are denominators and 0 means no limit: labels shown from 1:1000 out to 1:50000 have a
    // maximum of 1000 and a minimum of 50000.
    virtual void set_scale_range(double max_scale, double min_scale) = 0;
    // Narrows the range to what the layer also allows. Label_class_ starts from the range given to
    // set_scale_range each time, so repeated calls do not add up.
    virtual void restrict_scale_range(double layer_max_scale, double layer_min_scale) = 0;
    virtual void set_placement_flag(bool flag) = 0;
    virtual bool placement_flag() const = 0;
    virtual void set_duplicate_mode(std::int32_t mode) = 0;
    virtual std::int32_t duplicate_mode() const = 0;
    virtual void set_placement(std::int32_t placement) = 0;
    virtual std::int32_t placement() const = 0;
    // Takes radians, unlike set_angle_parameter.
    virtual void set_placement_angle(double radians) = 0;
    virtual double placement_angle() const = 0;
    virtual void set_text_parameter(const std::string& text) = 0;
    virtual const std::string& text_parameter() const = 0;
    virtual void set_use_coded_values(bool use) = 0;
    virtual bool use_coded_values() const = 0;
    // Takes degrees although the getter answers in radians: 180 is read back as about 3.14159.
    virtual void set_angle_parameter(double degrees) = 0;
    // Radians.
    virtual double angle_parameter() const = 0;
    virtual void set_conflict_buffer(std::int32_t pixels) = 0;
    virtual std::int32_t conflict_buffer() const = 0;
    virtual void set_text_wrap_mode(std::int32_t mode) = 0;
    virtual std::int32_t text_wrap_mode() const = 0;
    virtual void set_text_wrap_width(std::int32_t width) = 0;
    virtual std::int32_t text_wrap_width() const = 0;
    virtual void set_conflict_level(std::int32_t level) = 0;
    virtual std::int32_t conflict_level() const = 0;
    virtual void set_conflict_flag(std::int32_t flag) = 0;
    virtual std::int32_t conflict_flag() const = 0;
    virtual void set_labels_visible(bool visible) = 0;
    virtual bool labels_visible() const = 0;
    virtual void set_label_scale_factor(double factor) = 0;
    virtual double label_scale_factor() const = 0;
};

} // namespace Vexa_runtimecore::Labeling
