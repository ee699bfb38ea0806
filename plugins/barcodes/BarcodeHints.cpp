#include "BarcodeHints.h"

#include "BarcodeDecoder.h"

#include <iterator>

namespace {

struct Symbology
{
    int hint;
    ZXing::BarcodeFormat format;
};

// The add-on hint has no format of its own in ZXing: it reads the two or
// five digits after an EAN or UPC code (see toReaderHints).
const Symbology kSymbologies[] = {
    { BarcodeDecoder::DecodeHintQR_CODE, ZXing::BarcodeFormat::QRCode },
    { BarcodeDecoder::DecodeHintCODE_39, ZXing::BarcodeFormat::Code39 },
    { BarcodeDecoder::DecodeHintCODE_93, ZXing::BarcodeFormat::Code93 },
    { BarcodeDecoder::DecodeHintCODE_128, ZXing::BarcodeFormat::Code128 },
    { BarcodeDecoder::DecodeHintEAN_8, ZXing::BarcodeFormat::EAN8 },
    { BarcodeDecoder::DecodeHintEAN_13, ZXing::BarcodeFormat::EAN13 },
    { BarcodeDecoder::DecodeHintUPC_A, ZXing::BarcodeFormat::UPCA },
    { BarcodeDecoder::DecodeHintUPC_E, ZXing::BarcodeFormat::UPCE },
    { BarcodeDecoder::DecodeHintAZTEC, ZXing::BarcodeFormat::Aztec },
    { BarcodeDecoder::DecodeHintCODABAR, ZXing::BarcodeFormat::Codabar },
    { BarcodeDecoder::DecodeHintDATA_MATRIX, ZXing::BarcodeFormat::DataMatrix },
    { BarcodeDecoder::DecodeHintITF, ZXing::BarcodeFormat::ITF },
    { BarcodeDecoder::DecodeHintMAXICODE, ZXing::BarcodeFormat::MaxiCode },
    { BarcodeDecoder::DecodeHintPDF_417, ZXing::BarcodeFormat::PDF417 },
    { BarcodeDecoder::DecodeHintRSS_14, ZXing::BarcodeFormat::DataBar },
    { BarcodeDecoder::DecodeHintRSS_EXPANDED, ZXing::BarcodeFormat::DataBarExpanded },
};

} // namespace

bool BarcodeHints::asksForAnySymbology(int hints)
{
    for (const Symbology& symbology : kSymbologies) {
        if (hints & symbology.hint)
            return true;
    }
    return false;
}

ZXing::DecodeHints BarcodeHints::toReaderHints(int hints)
{
    ZXing::BarcodeFormats formats;
    for (const Symbology& symbology : kSymbologies) {
        if (hints & symbology.hint)
            formats |= symbology.format;
    }
    ZXing::DecodeHints reader;
    reader.setFormats(formats);
    reader.setTryHarder((hints & BarcodeDecoder::DecodeHintTryHarder) != 0);
    // Turning the picture is the caller's choice (the scanner view retries a
    // turned copy), so a plain decode reads only what it is shown.
    reader.setTryRotate(false);
    reader.setEanAddOnSymbol((hints & BarcodeDecoder::DecodeHintUPC_EAN_EXTENSION) ? ZXing::EanAddOnSymbol::Read
                                                                                   : ZXing::EanAddOnSymbol::Ignore);
    return reader;
}
