#pragma once

#include "core/Object.h"

#include <QString>

namespace VexaRuntimeQt {

class Layer_source_impl;

// Where a dynamic sub-layer of a map service takes its features from.
class LayerSource : public Object
{
    Q_OBJECT

public:
    // Adopts the implementation (made a Qt child of this object).
    LayerSource(Layer_source_impl* impl, QObject* parent);
    ~LayerSource() override;

    // A new public object of the same class over a copy of the source.
    virtual LayerSource* clone(QObject* parent = nullptr) const;
    // A LayerSourceType code.
    virtual int layerSourceType() const;
    virtual int type() const;
    virtual QString toJson() const;
    virtual void fromJson(const QString& json);

    Layer_source_impl* get_impl() const { return m_impl; }

protected:
    Layer_source_impl* m_impl;
};

} // namespace VexaRuntimeQt
