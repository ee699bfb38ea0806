#pragma once

#include "layers/Group_layer_base_impl.h"

#include <memory>

namespace VexaRuntimeQt {

class Add_graphics_layer_request_callback;

// The message group layer (type 9): a group whose graphics layers a message
// processor adds on request.
class Message_group_layer_impl : public Group_layer_base_impl
{
    Q_OBJECT

public:
    explicit Message_group_layer_impl(QObject* parent = nullptr);
    ~Message_group_layer_impl() override;

    // Without children the group says it is complete at once (its status
    // stays); then as any group.
    void initialize() override;

    // The source whose requests add graphics layers; null stops listening.
    void set_add_request_source(std::shared_ptr<Add_graphics_layer_request_callback> source);

private:
    std::shared_ptr<Add_graphics_layer_request_callback> m_add_request_source;
};

} // namespace VexaRuntimeQt
