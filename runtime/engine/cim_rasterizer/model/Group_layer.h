#pragma once

#include "cim_rasterizer/model/Boxed_layer.h"
#include "cim_rasterizer/model/Symbol_layer.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Cim_rasterizer {

// Groups marker, text and group layers, bottom-up, under one name that its
// children's names derive from.
class Group_layer : public Symbol_layer, public Boxed_layer
{
public:
    std::unique_ptr<Symbol_layer> new_instance() const override { return std::make_unique<Group_layer>(); }
    std::shared_ptr<Symbol_layer> new_shared_instance() const override { return std::make_shared<Group_layer>(); }
    // Throws "not a group layer".
    void copy_to(Symbol_layer& target) const override;
    int layer_type() const override { return group; }

    std::size_t get_layer_count() const { return layers_.size(); }
    // Throws std::out_of_range "layer index out of range".
    std::shared_ptr<Symbol_layer> get_layer(std::size_t index) const;
    // Null is ignored; a fill or stroke layer throws std::invalid_argument
    // "not a valid layer for a group layer" and leaves the group as it was.
    void add_layer(std::shared_ptr<Symbol_layer> layer);
    // Like add_layer, before `index` when it is below the count.
    void insert_layer(std::size_t index, std::shared_ptr<Symbol_layer> layer);

    const std::string& get_primitive_name() const { return primitive_name_; }
    // Names child i "<name>.<i>", recursively, and a marker layer's marker
    // like its layer.
    void set_primitive_name(std::string name);

private:
    std::vector<std::shared_ptr<Symbol_layer>> layers_;
    std::string primitive_name_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
