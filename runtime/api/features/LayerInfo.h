#pragma once

#include "core/Object.h"

#include <QString>

namespace VexaRuntimeQt {

class LayerSource;
class Layer_info_impl;

// One sub-layer of a map service as the client describes it to the service.
class LayerInfo : public Object
{
    Q_OBJECT

public:
    // Id -1, no source, no definition expression.
    explicit LayerInfo(QObject* parent = nullptr);
    // Adopts the implementation (made a Qt child of this object).
    LayerInfo(Layer_info_impl* impl, QObject* parent);
    ~LayerInfo() override;

    // A parentless deep copy unless a parent is given; the source is copied.
    virtual LayerInfo* clone(QObject* parent = nullptr) const;
    virtual void fromJson(const QString& json);
    virtual QString toJson() const;

    int layerId() const;
    void setLayerId(int layerId);
    // Null when none is set (or the caller's source was deleted).
    LayerSource* layerSource() const;
    // Stored as given: the caller keeps ownership.
    void setLayerSource(LayerSource* source);
    QString definitionExpression() const;
    void setDefinitionExpression(const QString& expression);

    Layer_info_impl* get_impl() const { return m_impl; }

protected:
    Layer_info_impl* m_impl;
};

} // namespace VexaRuntimeQt
