/*
 * Stores named attributes on an engine graphic and hands them to renderers through the
 * Renderable_feature interface. A test fills the feature with set, then passes its address to a
 * renderer, which can read values through attributeValue or take the graphic itself from
 * engine_graphic. Both paths see the same graphic, so a later set shows in both.
 */
#pragma once

// A feature for the renderer tests: a real engine graphic with attributes,
// read back as Qt variants of the attribute's own type.

#include "symbology/Renderable_feature.h"

#include "map_renderer/graphic/Graphic.h"
#include "map_renderer/graphic/Graphic_2D.h"

#include <cstdint>
#include <memory>
#include <string>

namespace VexaRuntimeQt::test {

class Graphic_feature : public Renderable_feature
{
public:
    using Variant = Vexa_runtimecore::Map_renderer::Variant;

    Graphic_feature()
        : graphic_(Vexa_runtimecore::Map_renderer::Graphic_2D::create())
    { }

    // Returns the feature itself so that calls can be chained.
    Graphic_feature& set(const std::string& name, const Variant& value)
    {
        graphic_->set_attribute(name, value);
        return *this;
    }

    QVariant attributeValue(const QString& name) const override
    {
        const std::string key = name.toStdString();
        // A missing attribute gives an invalid QVariant, as does a value type the switch does not
        // list.
        if (!graphic_->has_attribute(key))
            return QVariant();
        const Variant& value = graphic_->attribute(key);
        switch (value.type()) {
        case Variant::type_text:
            return QString::fromStdString(value.string_value());
        // These three types fit in an int without loss: the largest uint16, 65535, is far below
        // its limit.
        case Variant::type_int16:
        case Variant::type_uint16:
        case Variant::type_int32:
            return value.to_int32();
        case Variant::type_uint32:
            return static_cast<uint>(value.to_uint64());
        case Variant::type_int64:
            return static_cast<qlonglong>(value.to_int64());
        case Variant::type_uint64:
            return static_cast<qulonglong>(value.to_uint64());
        case Variant::type_double:
            return value.to_double();
        case Variant::type_float:
            // The case label has already settled the type, so get_if finds a float here.
            return *value.get_if<float>();
        case Variant::type_bool:
            return value.to_bool();
        default:
            return QVariant();
        }
    }

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic> engine_graphic() const override { return graphic_; }

private:
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic> graphic_;
};

} // namespace VexaRuntimeQt::test
