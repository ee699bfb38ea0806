#pragma once

#include "labeling/classes/Label_class.h"
#include "labeling/expressions/Label_expression_.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Labeling {

// The label class. Each construction but the copy takes a new id from one
// process-wide counter; a copy (a clone) keeps the id of its source.
class Label_class_ : public Label_class
{
public:
    Label_class_();
    Label_class_(std::shared_ptr<Label_symbol_interface> symbol, const std::string& expression);
    Label_class_(
        std::shared_ptr<Label_symbol_interface> symbol, const std::string& expression, const std::string& where_clause);
    Label_class_(const Label_class_& other);
    Label_class_& operator=(const Label_class_&) = delete;

    void set_symbol(std::shared_ptr<Label_symbol_interface> symbol) override { symbol_ = std::move(symbol); }
    std::shared_ptr<Label_symbol_interface> symbol() const override { return symbol_; }
    Geometry::Envelope_2D text_extent(const std::string& text) const override;
    void set_expression(const std::string& text) override { expression_.set_text(text); }
    const Label_expression& expression() const override { return expression_; }
    std::int32_t id() const override { return id_; }
    void set_where_clause(const std::string& text) override;
    const std::string& where_clause_text() const override { return where_clause_text_; }
    bool where_clause_is_empty() const override { return where_clause_text_.empty(); }
    const Where_clause& where_clause() const override { return where_clause_; }
    std::int32_t where_clause_status() const override { return where_clause_.status(); }
    void set_priority_kind(std::int32_t kind) override;
    std::int32_t priority_kind() const override { return priority_kind_; }
    void set_priority(std::int32_t priority) override;
    std::int32_t priority() const override { return priority_; }
    double max_scale() const override { return max_scale_; }
    double min_scale() const override { return min_scale_; }
    void set_scale_range(double max_scale, double min_scale) override;
    void restrict_scale_range(double layer_max_scale, double layer_min_scale) override;
    void set_placement_flag(bool flag) override { placement_flag_ = flag; }
    bool placement_flag() const override { return placement_flag_; }
    void set_duplicate_mode(std::int32_t mode) override { duplicate_mode_ = mode == 0 ? 1 : mode; }
    std::int32_t duplicate_mode() const override { return duplicate_mode_; }
    void set_placement(std::int32_t placement) override;
    std::int32_t placement() const override { return placement_; }
    void set_placement_angle(double radians) override { placement_angle_ = radians; }
    double placement_angle() const override { return placement_angle_; }
    void set_text_parameter(const std::string& text) override { text_parameter_ = text; }
    const std::string& text_parameter() const override { return text_parameter_; }
    void set_use_coded_values(bool use) override { use_coded_values_ = use; }
    bool use_coded_values() const override { return use_coded_values_; }
    void set_angle_parameter(double degrees) override { angle_parameter_ = degrees * 0.017453292519943295; }
    double angle_parameter() const override { return angle_parameter_; }
    void set_conflict_buffer(std::int32_t pixels) override { conflict_buffer_ = pixels; }
    std::int32_t conflict_buffer() const override { return conflict_buffer_; }
    void set_text_wrap_mode(std::int32_t mode) override { text_wrap_mode_ = resolved_wrap_mode(mode); }
    std::int32_t text_wrap_mode() const override { return text_wrap_mode_; }
    void set_text_wrap_width(std::int32_t width) override { text_wrap_width_ = width; }
    std::int32_t text_wrap_width() const override { return text_wrap_width_; }
    void set_conflict_level(std::int32_t level) override { conflict_level_ = level; }
    std::int32_t conflict_level() const override { return conflict_level_; }
    void set_conflict_flag(std::int32_t flag) override { conflict_flag_ = flag; }
    std::int32_t conflict_flag() const override { return conflict_flag_; }
    void set_labels_visible(bool visible) override { labels_visible_ = visible; }
    bool labels_visible() const override { return labels_visible_; }
    void set_label_scale_factor(double factor) override { label_scale_factor_ = factor; }
    double label_scale_factor() const override { return label_scale_factor_; }

    // The label engine's settings of its own copy of a class: the data
    // source it is bound to (-1: none), the labels' opacity 0-1, and the
    // simplification value its line simplification tolerance derives from
    // (0: lines are not simplified).
    void set_data_source_id(std::int32_t id) { data_source_id_ = id; }
    std::int32_t data_source_id() const { return data_source_id_; }
    void set_opacity(double opacity) { opacity_ = opacity; }
    double opacity() const { return opacity_; }
    void set_simplification(double value) { simplification_ = value; }
    double simplification() const { return simplification_; }

    // The label text of a feature.
    std::string label_text(const Attribute_map& attributes) const;

    // Takes over another class's settings; keeps its own class index, id and
    // placement flag, and its own symbol when the other has none.
    void copy_from(const Label_class_& other);
    // A usable expression and a symbol that holds a text symbol.
    bool is_valid() const;

    std::int32_t class_index = -1;

private:
    // 0 asks for the automatic mode: no wrapping for lines, wrapping else.
    std::int32_t resolved_wrap_mode(std::int32_t mode) const;
    void copy_settings(const Label_class_& other);

    std::shared_ptr<Label_symbol_interface> symbol_;
    std::int32_t id_;
    std::string where_clause_text_;
    Where_clause where_clause_;
    Label_expression_ expression_;
    std::int32_t priority_kind_ = 0;
    std::int32_t priority_ = 12;
    std::int32_t duplicate_mode_ = 0;
    double max_scale_ = 0;
    double min_scale_ = 0;
    double own_max_scale_ = 0;
    double own_min_scale_ = 0;
    std::int32_t placement_ = 1;
    std::int32_t conflict_level_ = 1;
    std::int32_t conflict_flag_ = 2;
    double placement_angle_ = 0;
    std::string text_parameter_;
    bool use_coded_values_ = false;
    double angle_parameter_ = -5 * 0.017453292519943295;
    std::int32_t conflict_buffer_ = 10;
    std::int32_t text_wrap_mode_ = 0;
    std::int32_t text_wrap_width_ = 9;
    bool labels_visible_ = true;
    double label_scale_factor_ = 1.0;
    bool placement_flag_ = true;
    std::int32_t data_source_id_ = -1;
    double opacity_ = 1.0;
    double simplification_ = 0.0;
};

// A new shared class made by the copy constructor.
std::shared_ptr<Label_class_> clone_label_class(const Label_class_& label_class);

} // namespace Vexa_runtimecore::Labeling
