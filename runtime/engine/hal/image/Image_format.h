#pragma once

namespace Vexa_runtimecore::HAL {

// The encoding an image was decoded from; every other way of making an image
// gives none.
enum class Image_format : int { none = 0, jpeg = 1, png = 2 };

// The encodings Image_ARGB_32::encode writes (other values have no encoder).
enum class Image_encoding : int { jpeg = 0, png = 1 };

} // namespace Vexa_runtimecore::HAL
