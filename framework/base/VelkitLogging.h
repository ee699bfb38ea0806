#pragma once

#include <QLoggingCategory>

// The framework's logging categories. Each is created on first use and lives
// until the process ends; every message starts with the writing function's
// full signature (Q_FUNC_INFO).
Q_DECLARE_LOGGING_CATEGORY(velkitCoreCategory)
Q_DECLARE_LOGGING_CATEGORY(velkitFileCategory)
Q_DECLARE_LOGGING_CATEGORY(velkitImageCategory)
Q_DECLARE_LOGGING_CATEGORY(velkitManagerCategory)
Q_DECLARE_LOGGING_CATEGORY(velkitNetworkCategory)
Q_DECLARE_LOGGING_CATEGORY(velkitPackageCategory)
Q_DECLARE_LOGGING_CATEGORY(velkitPluginCategory)
Q_DECLARE_LOGGING_CATEGORY(velkitUtilityCategory)
Q_DECLARE_LOGGING_CATEGORY(runtimeUtilityCategory)

// The names other framework parts use for the file and utility categories.
inline const QLoggingCategory& fileLoggingCategory()
{
    return velkitFileCategory();
}
inline const QLoggingCategory& utilityLoggingCategory()
{
    return runtimeUtilityCategory();
}
