#pragma once

#include "symbology/Renderer_impl.h"
#include "symbology/UniqueValueInfo.h"

#include <QList>
#include <QStringList>

namespace Vexa_runtimecore::Map_renderer {
class Unique_value_renderer;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

// An engine unique value renderer: entries keyed by their values joined with
// the field delimiter, each with its symbol.
class Unique_value_renderer_impl : public Renderer_impl
{
    Q_OBJECT

public:
    Unique_value_renderer_impl();
    explicit Unique_value_renderer_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Renderer> renderer);

    // The entry whose values equal the feature's attribute values, one per
    // attribute name in order, compared by the type of the feature's value
    // (32- and 64-bit integers, floats, doubles and bools as numbers, any
    // other as text); a copy of its symbol. The default symbol otherwise.
    // Only the entry under the key of the feature's values is looked at, and
    // only its symbol copied.
    Symbol symbol(const Renderable_feature* feature) const override;
    // The renderer's own text: the head, the default symbol and label, and
    // the entries, every text escaped; nothing of the rotation.
    QString to_json() const override;
    Renderer_impl* clone() const override;

    QStringList attribute_names() const;
    void set_attribute_names(const QStringList& names);
    QString field_delimiter() const;
    QString default_label() const;
    void set_default_label(const QString& label);
    Symbol default_symbol() const;
    // An empty symbol is ignored.
    void set_default_symbol(const Symbol& symbol);
    // In key order, each symbol a copy.
    QList<UniqueValueInfo> unique_values() const;
    // An entry of a key present already leaves that one in place.
    void add_value(const UniqueValueInfo& info);
    // By the values' key only.
    void remove_value(const UniqueValueInfo& info);
    void remove_all();

private:
    const Vexa_runtimecore::Map_renderer::Unique_value_renderer* renderer() const;
};

} // namespace VexaRuntimeQt
