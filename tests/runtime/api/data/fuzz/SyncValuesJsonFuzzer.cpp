// Fuzz target of the offline sync values' readers: the first byte picks
// GenerateGeodatabaseParameters, LayerQuery, SyncGeodatabaseParameters or
// GeodatabaseSyncStatusInfo, the rest is the text it reads. Whatever the
// text, the reader returns, and what it read writes and reads back alike.

#include "features/GenerateGeodatabaseParameters.h"
#include "features/GeodatabaseSyncStatusInfo.h"
#include "features/LayerQuery.h"
#include "features/SyncGeodatabaseParameters.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString json = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    switch (data[0] % 4) {
    case 0: {
        GenerateGeodatabaseParameters parameters;
        parameters.fromJson(json);
        (void)parameters.toRestParameters();
        (void)parameters.parametersHash();
        break;
    }
    case 1: {
        LayerQuery query;
        query.fromJson(json);
        LayerQuery back;
        back.fromJson(query.toJson());
        if (back.queryOption() != query.queryOption())
            std::abort();
        break;
    }
    case 2: {
        SyncGeodatabaseParameters parameters;
        parameters.fromJson(json);
        SyncGeodatabaseParameters back;
        back.fromJson(parameters.toJson());
        if (back.toJson() != parameters.toJson())
            std::abort();
        (void)parameters.toRestParameters();
        break;
    }
    default: {
        GeodatabaseSyncStatusInfo status;
        status.fromJson(json);
        GeodatabaseSyncStatusInfo back;
        back.fromJson(status.toJson());
        if (back.status() != status.status() || back.layerServerGens() != status.layerServerGens())
            std::abort();
        break;
    }
    }
    return 0;
}
