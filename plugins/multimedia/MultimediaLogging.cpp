#include "MultimediaLogging.h"

// Debug lines of the setters are off unless this category is enabled.
Q_LOGGING_CATEGORY(lcMultimedia, "Terrix.Velkit.Multimedia", QtWarningMsg)
