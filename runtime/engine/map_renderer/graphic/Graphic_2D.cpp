#include "map_renderer/graphic/Graphic_2D.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Geometry.h"
#include "map_renderer/symbols/Symbol.h"

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Graphic> Graphic_2D::create()
{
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
    if (source == this)
        return;
    // Clones: a copy shares neither symbol nor geometry with its source.
    set_symbol(source->symbol() ? source->symbol()->clone() : nullptr);
    set_geometry(source->geometry() ? std::shared_ptr<Geometry::Geometry>(source->geometry()->clone()) : nullptr);
    set_attributes(source->attribute_map());
    copy_display_state(*source);
    selection_symbol_in_use_ = source->selection_symbol_in_use_;
}

} // namespace Vexa_runtimecore::Map_renderer
