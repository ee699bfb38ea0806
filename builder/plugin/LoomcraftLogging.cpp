/*
 * Defines the two logging categories under the names that logging filter rules match.
 */
#include "LoomcraftLogging.h"

namespace TerrixLoomcraft {

Q_LOGGING_CATEGORY(loomcraftPluginCategory, "Terrix.Loomcraft.Plugin")
Q_LOGGING_CATEGORY(loomcraftCoreCategory, "Terrix.Loomcraft.Core")

} // namespace TerrixLoomcraft
