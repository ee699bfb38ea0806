#pragma once

#include "layers/GroupLayerBase.h"

namespace VexaRuntimeQt {

// A group of graphics layers added on request (layer type 9).
class MessageGroupLayer : public GroupLayerBase
{
    Q_OBJECT

public:
    explicit MessageGroupLayer(QObject* parent = nullptr);
    ~MessageGroupLayer() override;
};

} // namespace VexaRuntimeQt
