#pragma once

class QObject;
class QmlDomain;

namespace VexaRuntimeQt {
class Domain;
} // namespace VexaRuntimeQt

// The QML wrapper of a public domain by its kind, new on every call and
// owned by the script engine; null for null, for no type and for unknown
// kinds.
class QmlDomainFactory
{
public:
    static QmlDomain* create(VexaRuntimeQt::Domain* domain, QObject* parent);
};
