#pragma once

// How long a tile, image or download transfer may go without a byte before
// it fails (milliseconds, 120000 by default). Read and set from any thread.

namespace VexaRuntimeQt {

int transfer_timeout_ms();
void set_transfer_timeout_ms(int milliseconds);

} // namespace VexaRuntimeQt
