#pragma once

#include "tasks/Locator.h"
#include "tasks/LocatorSettings.h"

#include <QString>

namespace VexaRuntimeQt {

// A locator over a locator file (".loc") on the device. It opens the file
// once: a new path needs a new locator; a file that cannot be opened is
// named in the log, and its searches report "Locator not initialized.".
// An address field (or a find text) holds at most 1024 characters (UTF-16
// code units); a longer one is refused with an error saying so.
class LocalLocator : public Locator
{
    Q_OBJECT

public:
    LocalLocator(const QString& path, const LocatorSettings& settings = LocatorSettings(), QObject* parent = nullptr);
    // Without a file: the searches report "Locator not initialized.".
    explicit LocalLocator(QObject* parent = nullptr);
    ~LocalLocator() override;

    // Empty when no file existed at the path given.
    QString path() const;
    LocatorSettings settings() const;
};

} // namespace VexaRuntimeQt
