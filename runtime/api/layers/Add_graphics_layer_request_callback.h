#pragma once

#include <QObject>
#include <QString>

namespace VexaRuntimeQt {

// A source of requests for a new graphics layer in a message group: a
// message processor names the layer and its place.
class Add_graphics_layer_request_callback : public QObject
{
    Q_OBJECT

public:
    Add_graphics_layer_request_callback();
    ~Add_graphics_layer_request_callback() override;

signals:
    void graphics_layer_add_request(QString name, int index);
};

} // namespace VexaRuntimeQt
