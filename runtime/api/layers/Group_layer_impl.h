#pragma once

#include "layers/Group_layer_base_impl.h"

namespace VexaRuntimeQt {

// The group layer (type 8).
class Group_layer_impl : public Group_layer_base_impl
{
    Q_OBJECT

public:
    explicit Group_layer_impl(QObject* parent = nullptr);
    ~Group_layer_impl() override;
};

} // namespace VexaRuntimeQt
