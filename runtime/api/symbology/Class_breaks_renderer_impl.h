#pragma once

#include "symbology/ClassBreakInfo.h"
#include "symbology/Renderer_impl.h"

#include <QList>

namespace Vexa_runtimecore::Map_renderer {
class Class_breaks_renderer;
class Symbol;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// An engine class breaks renderer: one numeric attribute, optionally
// normalised, placed into ranges ordered by their maxima.
class Class_breaks_renderer_impl : public Renderer_impl
{
    Q_OBJECT

public:
    Class_breaks_renderer_impl();
    explicit Class_breaks_renderer_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer);

    // Without a feature the default symbol; else the engine's choice for the
    // feature's graphic, or the default symbol when it has none.
    Symbol symbol(const Renderable_feature* feature) const override;
    // A source without a background fill leaves none in the copy either.
    Renderer_impl* clone() const override;

    QString attribute_name() const;
    // An empty name is ignored.
    void set_attribute_name(const QString& name);
    QString default_label() const;
    void set_default_label(const QString& label);
    Symbol default_symbol() const;
    // An empty symbol is ignored.
    void set_default_symbol(const Symbol& symbol);
    double minimum_value() const;
    void set_minimum_value(double value);
    int normalization_type() const;
    // Codes outside 0-3 are ignored: the engine could not write them.
    void set_normalization_type(int type);
    QString normalization_field() const;
    void set_normalization_field(const QString& field);
    double normalization_total() const;
    void set_normalization_total(double total);

    // Ascending by maximum, over the stored engine symbols themselves.
    QList<ClassBreakInfo> class_breaks() const;
    // Throws Exception "Invalid range" for minimum >= maximum (NaN passes).
    // A break whose maximum is present already is dropped.
    void add_break(double minimum, double maximum, std::shared_ptr<Vexa_runtimecore::Map_renderer::Symbol> symbol);
    // Every break with the same minimum or the same maximum goes.
    void remove_break(double minimum, double maximum);
    void remove_all();
    bool has_overlaps() const;

private:
    const Vexa_runtimecore::Map_renderer::Class_breaks_renderer* renderer() const;
};

} // namespace VexaRuntimeQt
