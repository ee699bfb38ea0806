#pragma once

#include <ZXing/DecodeHints.h>

// Turns the decoder's hint bits into ZXing's reading options. Without a single
// symbology bit nothing is to be read (ZXing would read every format).
struct BarcodeHints
{
    static bool asksForAnySymbology(int hints);
    static ZXing::DecodeHints toReaderHints(int hints);
};
