// Fuzz target of renderer JSON: renderer_from_json and
// ClassBreakInfo::fromJson take any text without throwing, and whatever
// renderer they made writes its JSON (or refuses with the public
// Exception) and gives a feature a symbol.

#include "symbology/ClassBreakInfo.h"
#include "symbology/Renderable_feature.h"
#include "symbology/Renderer.h"
#include "symbology/renderer_from_json.h"

#include "core/Exception.h"

#include "map_renderer/graphic/Graphic_2D.h"

#include <cstdint>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

class Fixed_feature : public Renderable_feature
{
public:
    Fixed_feature()
        : graphic_(Vexa_runtimecore::Map_renderer::Graphic_2D::create())
    {
        graphic_->set_attribute("value", Vexa_runtimecore::Map_renderer::Variant(12.5));
        graphic_->set_attribute("kind", Vexa_runtimecore::Map_renderer::Variant("a"));
    }
    QVariant attributeValue(const QString& name) const override
    {
        if (name == QLatin1String("value"))
            return 12.5;
        if (name == QLatin1String("kind"))
            return QStringLiteral("a");
        return QVariant();
    }
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic> engine_graphic() const override { return graphic_; }

private:
    std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic> graphic_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    ClassBreakInfo info;
    info.fromJson(json, 1.0);
    info.toJson();

    std::unique_ptr<Renderer> renderer(renderer_from_json(json, nullptr));
    if (!renderer)
        return 0;
    const Fixed_feature feature;
    renderer->symbol(&feature);
    renderer->symbol(nullptr);
    try {
        renderer->toJson();
    } catch (const Exception&) {
        // A value the writer cannot name.
    }
    return 0;
}
