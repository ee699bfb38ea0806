#pragma once

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

// The ids of the "layers" entries of a service's root JSON that are JSON
// integers from 0 up, in list order: the layer pages requested are
// "<service URL>/<id>", so an id such as "../../other" or -1 never makes a
// URL the service did not mean (nor carries the credentials there). True in
// has_layers when the list has any entry at all.
QList<int> service_layer_ids(const QString& root_json, bool& has_layers);

} // namespace VexaRuntimeQt
