#pragma once

// The geoprocessing values have no QML names (nothing in QML makes them),
// but scripts read their lists: the element types are made known to the
// engine as anonymous types.
void registerGPValueTypes(const char* uri);
