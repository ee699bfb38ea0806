#pragma once

// The runtime's process-wide doPost switch, off by default: when on, the
// network stack sends a GET-style REST request as a form POST of its query.
// Read and set from any thread.

namespace VexaRuntimeQt {

bool do_post_enabled();
void set_do_post_enabled(bool enabled);

} // namespace VexaRuntimeQt
