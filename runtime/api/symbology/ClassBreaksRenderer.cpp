/*
 * Forwards the public class breaks calls to the Class_breaks_renderer_impl that the constructors
 * hand to the Renderer base. Public symbols and ClassBreakInfo values are unpacked here into
 * engine symbols and plain bounds. Range checks, ignored input and edits of the engine renderer
 * are left to the implementation.
 */
#include "symbology/ClassBreaksRenderer.h"

#include "symbology/Class_break_info_impl.h"
#include "symbology/Class_breaks_renderer_impl.h"
#include "symbology/Symbol_impl.h"

namespace VexaRuntimeQt {

ClassBreaksRenderer::ClassBreaksRenderer(QObject* parent)
    : Renderer(new Class_breaks_renderer_impl(), parent)
{ }

ClassBreaksRenderer::ClassBreaksRenderer(Class_breaks_renderer_impl* impl, QObject* parent)
    : Renderer(impl, parent)
{ }

ClassBreaksRenderer::~ClassBreaksRenderer() = default;

// The unchecked cast holds because both constructors accept only a Class_breaks_renderer_impl; a
// constructor taking another implementation would break every method here.
Class_breaks_renderer_impl* ClassBreaksRenderer::impl() const
{
    return static_cast<Class_breaks_renderer_impl*>(m_impl);
}

Renderer* ClassBreaksRenderer::clone(QObject* parent) const
{
    // The implementation's clone returns the base type but creates a Class_breaks_renderer_impl,
    // so the cast fits, and the new wrapper adopts it.
    return new ClassBreaksRenderer(static_cast<Class_breaks_renderer_impl*>(impl()->clone()), parent);
}

int ClassBreaksRenderer::rendererType() const
{
    return RendererTypeClassBreaks;
}

QString ClassBreaksRenderer::attributeName() const
{
    return impl()->attribute_name();
}

void ClassBreaksRenderer::setAttributeName(const QString& name)
{
    impl()->set_attribute_name(name);
}

QString ClassBreaksRenderer::defaultLabel() const
{
    return impl()->default_label();
}

void ClassBreaksRenderer::setDefaultLabel(const QString& label)
{
    impl()->set_default_label(label);
}

Symbol ClassBreaksRenderer::defaultSymbol() const
{
    return impl()->default_symbol();
}

void ClassBreaksRenderer::setDefaultSymbol(const Symbol& symbol)
{
    impl()->set_default_symbol(symbol);
}

double ClassBreaksRenderer::minimumValue() const
{
    return impl()->minimum_value();
}

void ClassBreaksRenderer::setMinimumValue(double value)
{
    impl()->set_minimum_value(value);
}

int ClassBreaksRenderer::normalizationType() const
{
    return impl()->normalization_type();
}

void ClassBreaksRenderer::setNormalizationType(int type)
{
    impl()->set_normalization_type(type);
}

QString ClassBreaksRenderer::normalizationField() const
{
    return impl()->normalization_field();
}

void ClassBreaksRenderer::setNormalizationField(const QString& field)
{
    impl()->set_normalization_field(field);
}

double ClassBreaksRenderer::normalizationTotal() const
{
    return impl()->normalization_total();
}

void ClassBreaksRenderer::setNormalizationTotal(double total)
{
    impl()->set_normalization_total(total);
}

// The infos are separate values: changing the range or texts of one leaves the renderer as it is,
// while editing its symbol reaches the engine symbol the renderer draws with.
QList<ClassBreakInfo> ClassBreaksRenderer::classBreaks() const
{
    return impl()->class_breaks();
}

void ClassBreaksRenderer::addBreak(double minimum, double maximum, const Symbol& symbol)
{
    impl()->add_break(minimum, maximum, engine_symbol_of(symbol));
}

void ClassBreaksRenderer::addBreak(const ClassBreakInfo& info)
{
    // The engine symbol is passed on as a shared pointer, so the info and the new break refer to
    // the same symbol. A default info has NaN bounds, which the range check lets through.
    impl()->add_break(info.minValue(), info.maxValue(), info.get_impl()->info.symbol);
}

void ClassBreaksRenderer::removeBreak(const ClassBreakInfo& info)
{
    // Only the two bounds identify what to remove; the info's symbol and texts play no part.
    impl()->remove_break(info.minValue(), info.maxValue());
}

void ClassBreaksRenderer::removeAll()
{
    impl()->remove_all();
}

bool ClassBreaksRenderer::hasOverlaps() const
{
    return impl()->has_overlaps();
}

} // namespace VexaRuntimeQt
