#pragma once

// The provider's built-in resources (":/Terrix/..."), compiled into the
// static library: registering them again is harmless.
class GeoServicesResources
{
public:
    GeoServicesResources() = delete;
    static void initialize();
};
