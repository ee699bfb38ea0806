#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

struct Layer_relationship_impl;

// One relationship of a layer description: its id, name and the id of the
// related layer or table (-1 until read). Copies are independent.
class LayerRelationship
{
public:
    LayerRelationship();
    LayerRelationship(const LayerRelationship& other);
    LayerRelationship& operator=(const LayerRelationship& other);
    ~LayerRelationship();

    int layerId() const;
    QString name() const;
    int relatedTableId() const;

    // "id", "name", "relatedTableId": a missing or unreadable number reads 0.
    void setJson(const QString& json);
    // The same three members.
    QString toJson() const;

private:
    std::shared_ptr<Layer_relationship_impl> m_impl;
};

} // namespace VexaRuntimeQt
