#include "VelkitLogging.h"

Q_LOGGING_CATEGORY(velkitCoreCategory, "Terrix.Velkit.Core")
Q_LOGGING_CATEGORY(velkitFileCategory, "Terrix.Velkit.File")
Q_LOGGING_CATEGORY(velkitImageCategory, "Terrix.Velkit.Image")
Q_LOGGING_CATEGORY(velkitManagerCategory, "Terrix.Velkit.Manager")
Q_LOGGING_CATEGORY(velkitNetworkCategory, "Terrix.Velkit.Network")
Q_LOGGING_CATEGORY(velkitPackageCategory, "Terrix.Velkit.Package")
Q_LOGGING_CATEGORY(velkitPluginCategory, "Terrix.Velkit.Plugin")
Q_LOGGING_CATEGORY(velkitUtilityCategory, "Terrix.Velkit.Utility")
Q_LOGGING_CATEGORY(runtimeUtilityCategory, "Terrix.Runtime.Utility")
