#pragma once

#include "map_renderer/renderers/Class_break_info.h"
#include "map_renderer/renderers/Renderer.h"

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Places one numeric field, optionally normalised, into ranges ordered by
// their maxima and gives the range's symbol; values within a ten-millionth
// of the narrowest range of a bound count as on it (a ten-millionth when
// no range has two numbered bounds). Renderer JSON
// "classBreaks".
class Class_breaks_renderer : public Renderer
{
public:
    static constexpr std::int32_t normalize_none = 0;
    static constexpr std::int32_t normalize_by_field = 1;
    static constexpr std::int32_t normalize_by_log = 2;
    static constexpr std::int32_t normalize_by_percent_of_total = 3;

    Class_breaks_renderer();
    // The default and background symbols are cloned, the breaks' shared.
    Class_breaks_renderer(const Class_breaks_renderer& other);

    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Renderer> clone() const override;
    const std::shared_ptr<Symbol>* symbol_for_row(
        const Geodatabase::Row_values& row, const Field_names& field_names) const override;
    std::shared_ptr<Symbol> symbol_for_attributes(const Graphic_base* graphic) const override;
    Geometry::Envelope_2D symbols_extent() const override;
    bool uses_any_field(const std::set<std::string>& names) const override;
    bool uses_field(const std::string& name) const override;
    void add_required_fields(std::vector<std::string>& fields) const override;
    void collect_symbols(std::vector<std::shared_ptr<Symbol>>& symbols) const override;
    void collect_symbols_2(std::vector<std::shared_ptr<Symbol>>& symbols) const override;

    // The symbol handle of the value v, normalised by n where the type asks.
    const std::shared_ptr<Symbol>* find_break_symbol(double v, double n) const;

    // Inserted in list order: a later break of a maximum already present is
    // dropped. Recomputes the tolerance.
    void set_breaks(const std::vector<Class_break_info>& breaks);
    void breaks(std::vector<Class_break_info>& breaks) const { breaks = breaks_; }
    double tolerance() const { return tolerance_; }

    const std::string& field() const { return field_; }
    void set_field(const std::string& name);
    std::int32_t normalization_type() const { return normalization_type_; }
    void set_normalization_type(std::int32_t type);
    const std::string& normalization_field() const { return normalization_field_; }
    void set_normalization_field(const std::string& name);
    double normalization_total() const { return normalization_total_; }
    void set_normalization_total(double total);
    double min_value() const { return min_value_; }
    // Recomputes the tolerance, which the minimum value bounds.
    void set_min_value(double value);
    const std::shared_ptr<Symbol>& default_symbol() const { return default_symbol_; }
    void set_default_symbol(std::shared_ptr<Symbol> symbol);
    const std::shared_ptr<Symbol>& background_fill_symbol() const { return background_fill_symbol_; }
    void set_background_fill_symbol(std::shared_ptr<Symbol> symbol);
    const std::string& default_label() const { return default_label_; }
    void set_default_label(const std::string& label)
    {
        default_label_ = label;
        mark_edited();
    }
    const std::string& classification_method() const { return classification_method_; }

private:
    void update_tolerance();

    std::string field_;
    std::string classification_method_;
    std::int32_t normalization_type_ = normalize_none;
    std::string normalization_field_;
    double normalization_total_ = std::numeric_limits<double>::quiet_NaN();
    std::shared_ptr<Symbol> default_symbol_;
    std::string default_label_;
    std::shared_ptr<Symbol> background_fill_symbol_;
    double min_value_ = std::numeric_limits<double>::quiet_NaN();
    // Ascending by maximum, breaks without one last; one per maximum.
    std::vector<Class_break_info> breaks_;
    double tolerance_ = 1e-7;
};

} // namespace Vexa_runtimecore::Map_renderer
