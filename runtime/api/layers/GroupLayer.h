#pragma once

#include "layers/GroupLayerBase.h"

namespace VexaRuntimeQt {

// Layers grouped as one (layer type 8).
class GroupLayer : public GroupLayerBase
{
    Q_OBJECT

public:
    explicit GroupLayer(QObject* parent = nullptr);
    ~GroupLayer() override;
};

} // namespace VexaRuntimeQt
