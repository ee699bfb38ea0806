#pragma once

// How long a tile, image or download transfer may go without a byte before
// it fails, and how long any transfer of the network stack may take in all
// (milliseconds, 120000 each by default; 0 or less sets the default). Read
// and set from any thread.

namespace VexaRuntimeQt {

int transfer_timeout_ms();
void set_transfer_timeout_ms(int milliseconds);

int transfer_deadline_ms();
void set_transfer_deadline_ms(int milliseconds);

} // namespace VexaRuntimeQt
