#pragma once

// The runtime module's registrations in this process (tests never load the
// plugin), once however many suites ask.

#include "plugin/QmlUtils.h"

inline void registerRuntimeModule()
{
    static const bool registered = [] {
        QmlUtils::registerTypes("Terrix.Velkit.Runtime");
        return true;
    }();
    Q_UNUSED(registered)
}
