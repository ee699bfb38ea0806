#pragma once

#include <QString>

namespace VexaRuntimeQt {

// Once per process: hands the runtime's installation folder (the folder of
// the library holding this function) to the engine's runtime environment
// and registers the runtime's compiled-in images. True once done.
bool runtime_start_up();

// The absolute folder of the binary that holds the runtime; empty when it
// cannot be found.
QString runtime_install_folder();

} // namespace VexaRuntimeQt
