#pragma once

#include <memory>

namespace VexaRuntimeQt {
class GeodatabaseAttachment;
} // namespace VexaRuntimeQt

// A retrieved attachment is handed to every receiver of the table's signal:
// the table's wrapper and each attachment model of its features. Each of
// them takes it through here and gets the same shared ownership, so it is
// freed exactly once, with its last holder, and never while another
// receiver of the same delivery still has to look at it.
namespace QmlDeliveredAttachment {

// Null for null.
std::shared_ptr<VexaRuntimeQt::GeodatabaseAttachment> share(VexaRuntimeQt::GeodatabaseAttachment* attachment);

} // namespace QmlDeliveredAttachment
