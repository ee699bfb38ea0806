#pragma once

#include <functional>

class QObject;

namespace VexaRuntimeQt {

class PictureMarkerSymbol;

// Fetches the web picture of a picture marker that holds an http or https
// URL without a picture yet (setUrl, or a "url" in its JSON) and gives it to
// the marker's engine symbol, so every value, layer and swatch sharing that
// symbol draws it. The reply is read on the calling thread's event loop,
// through the runtime's proxy and within the engine's decoding limits (a
// larger or undecodable body sets nothing); `done` then runs there with
// whether a picture was set. Destroying `context` abandons the fetch.
// Returns false, starting nothing, when there is no pending web picture.
bool download_picture(const PictureMarkerSymbol& symbol, QObject* context, std::function<void(bool)> done);

} // namespace VexaRuntimeQt
