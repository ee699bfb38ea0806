// Fuzz target of the sub-layer JSON readers: the first byte picks one of the
// nine readers, the rest is the text it reads. Whatever the text, the reader
// returns, and once written and read again the object writes the same text
// (the first writing may still turn a number JSON cannot hold into null).

#include "features/DrawingInfo.h"
#include "features/DynamicLayerInfo.h"
#include "features/JoinTableDataSource.h"
#include "features/LabelingInfo.h"
#include "features/LayerDataSource.h"
#include "features/LayerInfo.h"
#include "features/LayerMapSource.h"
#include "features/LayerTimeOptions.h"
#include "features/QueryTableDataSource.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace VexaRuntimeQt;

namespace {

template <typename T>
void read_and_read_back(const QString& json)
{
    T first;
    first.fromJson(json);
    const QString written = first.toJson();
    T second;
    second.fromJson(written);
    const QString rewritten = second.toJson();
    T third;
    third.fromJson(rewritten);
    if (third.toJson() != rewritten)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    switch (data[0] % 9) {
    case 0:
        read_and_read_back<LayerInfo>(json);
        break;
    case 1:
        read_and_read_back<DynamicLayerInfo>(json);
        break;
    case 2:
        read_and_read_back<LayerTimeOptions>(json);
        break;
    case 3:
        read_and_read_back<LayerMapSource>(json);
        break;
    case 4:
        read_and_read_back<LayerDataSource>(json);
        break;
    case 5:
        read_and_read_back<QueryTableDataSource>(json);
        break;
    case 6:
        read_and_read_back<JoinTableDataSource>(json);
        break;
    case 7:
        read_and_read_back<DrawingInfo>(json);
        break;
    default:
        read_and_read_back<LabelingInfo>(json);
        break;
    }
    return 0;
}
