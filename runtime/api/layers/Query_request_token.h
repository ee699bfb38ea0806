#pragma once

#include <atomic>
#include <memory>

namespace VexaRuntimeQt {

// The cancellation flag of one query of a service feature layer, shared by
// the layer and its pool thread: non-zero means no longer wanted.
using Query_request_token = std::shared_ptr<std::atomic<int>>;

} // namespace VexaRuntimeQt
