#pragma once

// The face code of Fuller's net from the Option value: the value plus 0.001
// truncated; 0 (the whole net) below 0, and above 20 unless it names a split
// face drawn whole (106, 117, 206, 217).
int pe_fuller_code(double option);
