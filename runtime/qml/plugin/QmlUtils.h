#pragma once

#include <vector>

class QJSEngine;
class QObject;
class QQmlEngine;
class QString;

// The one registration unit of the runtime's QML module: every type it
// registers under the module's URI, all at version 1.0, in one table.
class QmlUtils
{
public:
    enum class Kind { Creatable, Uncreatable, Singleton };

    struct Registration
    {
        const char* name;
        Kind kind;
        void (*registerUnder)(const char* uri, const char* name);
    };

    // The table in registration order.
    static const std::vector<Registration>& registrations();

    static void registerTypes(const char* uri);
    static QObject* terrixRuntimeProvider(QQmlEngine* engine, QJSEngine* scriptEngine);
    // Adds a new image provider to the engine; the first engine's is also the
    // process-wide one for image sources outside any engine.
    static void initializeImageProvider(QQmlEngine* engine);

    // The reason an uncreatable type gives when a document declares it.
    static QString notCreatableReason(const char* name);
};
