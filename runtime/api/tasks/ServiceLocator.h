#pragma once

#include "tasks/Locator.h"

#include <QString>

namespace VexaRuntimeQt {

class UserCredentials;

// A locator over a geocoding service.
class ServiceLocator : public Locator
{
    Q_OBJECT

public:
    // Credentials null: the locator makes its own.
    ServiceLocator(const QString& url, UserCredentials* credentials, QObject* parent = nullptr);
    explicit ServiceLocator(QObject* parent = nullptr);
    ~ServiceLocator() override;

    QString url() const;
    // The credentials the requests go with: the ones given, or the
    // locator's own.
    UserCredentials* credentials() const;
};

} // namespace VexaRuntimeQt
