#pragma once

#include "core/Object_impl.h"

#include <QString>
#include <QVariantMap>

namespace VexaRuntimeQt {

// The implementation behind a public layer source; this base stands for a
// source of no particular kind and reads and writes nothing.
class Layer_source_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Layer_source_impl(QObject* parent = nullptr);
    ~Layer_source_impl() override;

    // A LayerSourceType code.
    virtual int type() const;
    // The JSON object text; the base gives the empty text.
    virtual QString to_json() const;
    virtual void from_json(const QString& json);
    // A copy with no Qt parent, owned by the caller.
    virtual Layer_source_impl* clone() const;

    // The JSON object as a map, for the objects that hold this source.
    virtual QVariantMap to_variant_map() const;
    // Reads the members of a parsed JSON object; `depth` is this source's
    // nesting level (source_nesting.h).
    virtual void read_variant_map(const QVariantMap& members, int depth);
};

} // namespace VexaRuntimeQt
