/*
 * Stores one 2D feature record in memory, with its parts kept as label parts that can be handed
 * over without copying their points. A source fills it through the base interface, and code that
 * knows this type reads or takes the parts directly.
 */
#pragma once

#include "labeling/engine/Feature_data.h"
#include "labeling/engine/Label_part.h"

namespace Vexa_runtimecore::Labeling {

class Feature_data_2D_ : public Feature_data<2>
{
public:
    void set_key(const Feature_key& key) override { key_ = key; }
    Feature_key key() const override { return key_; }
    bool add_part(const std::vector<Geometry::Point_2D>& points) override;
    void add_point_part(Geometry::Point_2D point) override;
    Geometry::Point_2D* new_part(std::size_t n) override;
    void set_symbol_size(double size) override { symbol_size_ = size; }
    double symbol_size() const override { return symbol_size_; }
    void set_text(const std::string& text) override { text_ = text; }
    const std::string& text() const override { return text_; }
    void set_angle(double radians) override { angle_ = radians; }
    double angle() const override { return angle_; }
    // Only the geometry goes; key, text, angle and symbol size keep their old values, so a reused
    // record must have them set again.
    void clear_parts() override { parts_.clear(); }
    void swap_parts(Feature_data<2>& other) override;

    const std::vector<Label_part>& parts() const { return parts_; }
    // The engine moves the parts into its family and takes the old ones back.
    std::vector<Label_part>& edit_parts() { return parts_; }

private:
    Feature_key key_;
    std::vector<Label_part> parts_;
    double symbol_size_ = 0;
    std::string text_;
    double angle_ = 0;
};

} // namespace Vexa_runtimecore::Labeling
