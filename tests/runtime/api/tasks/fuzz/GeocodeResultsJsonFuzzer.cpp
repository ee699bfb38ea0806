// Fuzz target of the locators' JSON readers: a selector byte picks the
// reader, the rest is the text. Each result is read, written as its text
// form and deleted; a batch result's candidates are its reader's to free.

#include "tasks/BatchGeocodeResult.h"
#include "tasks/LocatorFieldInfo.h"
#include "tasks/LocatorGeocodeResult.h"
#include "tasks/LocatorReverseGeocodeResult.h"
#include "tasks/LocatorServiceInfo.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    switch (data[0] % 5) {
    case 0: {
        LocatorGeocodeResult result;
        result.fromJson(text);
        (void)result.toString();
        break;
    }
    case 1: {
        LocatorReverseGeocodeResult result;
        result.fromJson(text);
        (void)result.toString();
        break;
    }
    case 2: {
        BatchGeocodeResult result;
        result.fromJson(text);
        const QList<LocatorGeocodeResult*> locations = result.locations();
        for (const LocatorGeocodeResult* location : locations)
            (void)location->toString();
        qDeleteAll(locations);
        break;
    }
    case 3: {
        LocatorServiceInfo info;
        info.fromJson(text);
        (void)info.toString();
        break;
    }
    default: {
        LocatorFieldInfo info;
        info.fromJson(text);
        (void)info.toString();
        break;
    }
    }
    return 0;
}
