/*
 * Stores one 3D feature record in memory, with each part a plain list of points. Unlike the 2D
 * record it offers no swapping or editing of the part list, so parts leave it only by being read.
 */
#pragma once

#include "labeling/engine/Feature_data.h"

namespace Vexa_runtimecore::Labeling {

class Feature_data_3D_ : public Feature_data<3>
{
public:
    void set_key(const Feature_key& key) override { key_ = key; }
    Feature_key key() const override { return key_; }
    bool add_part(const std::vector<Geometry::Point_3D>& points) override;
    // The inner braces make a list of one point, so each call adds a separate part rather than
    // extending the last one.
    void add_point_part(Geometry::Point_3D point) override { parts_.push_back({ point }); }
    Geometry::Point_3D* new_part(std::size_t n) override;
    void set_symbol_size(double size) override { symbol_size_ = size; }
    double symbol_size() const override { return symbol_size_; }
    void set_text(const std::string& text) override { text_ = text; }
    const std::string& text() const override { return text_; }
    void set_angle(double radians) override { angle_ = radians; }
    double angle() const override { return angle_; }
    void clear_parts() override { parts_.clear(); }

    const std::vector<std::vector<Geometry::Point_3D>>& parts() const { return parts_; }

private:
    Feature_key key_;
    std::vector<std::vector<Geometry::Point_3D>> parts_;
    double symbol_size_ = 0;
    std::string text_;
    double angle_ = 0;
};

} // namespace Vexa_runtimecore::Labeling
