#pragma once

#include <QLoggingCategory>

namespace TerrixLoomcraft {

// The builder's logging categories, each created on first use and kept until
// the process ends. Every line starts with the writing function's full
// signature (Q_FUNC_INFO).
// "Terrix.Loomcraft.Plugin": type registration, engine set-up, the singleton.
Q_DECLARE_LOGGING_CATEGORY(loomcraftPluginCategory)
// "Terrix.Loomcraft.Core": the singleton's services and the process and
// shared-data objects.
Q_DECLARE_LOGGING_CATEGORY(loomcraftCoreCategory)

} // namespace TerrixLoomcraft
