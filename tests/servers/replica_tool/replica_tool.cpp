// The stand-in's replica files, written by the engine the way a service's
// replica would be: a mobile geodatabase with a table per layer holding the
// rows the stand-in selected, change tracked, and the replica of the given
// id, service, server generation and sync model.
//
//   replica_tool make-replica <output> <service url> <replica id>
//       <server generation> <sync model 0|1> [--direction <engine code>]
//       (<layer json> <features json>)...
//
// Each layer file holds the layer's service description, each features file
// a query reply ({"features": [{"attributes", "geometry"}]}).

#include "common/errors/Exception.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "engine_init.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/names/hex_text.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Mr = Vexa_runtimecore::Map_renderer;

std::string file_text(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int make_replica(int argc, char** argv)
{
    int first_layer = 7;
    std::int32_t direction = 0;
    if (argc > 8 && std::string(argv[7]) == "--direction") {
        direction = std::stoi(argv[8]);
        first_layer = 9;
    }
    if (argc < first_layer || (argc - first_layer) % 2 != 0) {
        std::cerr << "usage: replica_tool make-replica <output> <service url> <replica id> <server generation> "
                     "<sync model> (<layer json> <features json>)...\n";
        return 2;
    }
    const std::string output = argv[2];
    const std::string service_url = argv[3];
    const auto replica_id = Gdb::guid_from_string(argv[4]);
    if (!replica_id) {
        std::cerr << "not a GUID: " << argv[4] << "\n";
        return 2;
    }
    const std::int64_t server_gen = std::stoll(argv[5]);
    const std::int32_t sync_model = std::stoi(argv[6]);

    auto cache = Mr::Feature_cache::create(output, true);
    std::vector<std::pair<std::string, std::int64_t>> tables;
    for (int i = first_layer; i < argc; i += 2) {
        auto layer = std::make_shared<Vexa_runtimecore::Common::JSON_object>(file_text(argv[i]));
        auto source = cache->add_feature_source(layer, cache->data_sources().size());
        Vexa_runtimecore::Common::JSON_parser features(file_text(argv[i + 1]));
        source->add_features(features, false);
        source->set_change_tracked(true, service_url, sync_model);
        tables.emplace_back(source->table_name(), source->source_id());
    }
    // The rows came from the service: only edits made from now on are local.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::int64_t synced = Gdb::Sync_replica_definition::now_milliseconds();
    auto database = cache->database();
    Gdb::Sync_replica_definition replica = database->required_replica();
    replica.ReplicaID = *replica_id;
    replica.ServiceName = service_url;
    replica.ReplicaServerGen = server_gen;
    replica.SyncModel = sync_model;
    replica.Direction = direction;
    replica.ReplicaClientUploadGen = synced;
    replica.ReplicaClientAcknowledgeUploadGen = synced;
    // Each table's dataset names its service layer and has seen the same
    // generation as the replica.
    for (const auto& entry : tables)
        replica.with_dataset(entry.first, [&](Gdb::Sync_dataset_definition& dataset) {
            dataset.LayerID = entry.second;
            dataset.ReplicaServerGen = server_gen;
            dataset.Direction = direction;
            dataset.ReplicaClientUploadGen = synced;
            dataset.ReplicaClientAcknowledgeUploadGen = synced;
        });
    database->store_replica(replica);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Vexa_runtimecore::engine_init();
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "make-replica")
            return make_replica(argc, argv);
    } catch (const Vexa_runtimecore::Common::Exception& failure) {
        std::cerr << command << ": " << failure.what() << ": " << failure.message() << "\n";
        return 1;
    } catch (const std::exception& failure) {
        std::cerr << command << ": " << failure.what() << "\n";
        return 1;
    }
    std::cerr << "usage: replica_tool make-replica ...\n";
    return 2;
}
