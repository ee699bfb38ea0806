/*
 * Two constant arrays describe the type graph of the catalog: a tree of item types and the links
 * allowed between them. All references are positions in catalog_item_types, so a parent, an origin
 * or a destination is resolved by indexing that array and not by searching for a name. Each parent
 * stands before its children, so one pass in array order meets a parent first. Code that starts
 * from a name scans the arrays and takes the UUID text of the matching row.
 */
#pragma once

// The catalog's built-in item types and relationship types, in registration
// order (a new catalog gives them the row ids 1, 2, ... in this order). The
// rows are copied whole from the published type lists; their UUIDs are
// stored by every geodatabase file, so none may change.

#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Geodatabase {

// One node of the type tree. Following parent upward ends at the root: "Feature Class" at index 23
// has parent 5 ("AbstractTable"), then 3 ("Dataset"), 2 ("Resource") and 0 ("Item"), whose parent
// is -1. Test for -1 before indexing with it.
struct Catalog_item_type
{
    // Also the lookup key of identifier_of in type_identifiers.cpp, which compares it exactly,
    // case and blanks included. A changed spelling has to be changed in the code tables there too,
    // or the lookup raises an internal error.
    std::string_view name;
    // The braced upper-case text form the catalog stores.
    std::string_view uuid;
    // Index of the parent in catalog_item_types; -1 for the root "Item".
    int parent;
};

// A directed link between two item types. The name does not give the direction: "DomainInDataset"
// runs from 3 ("Dataset") to 16 ("Domain"), so the dataset is the origin.
struct Catalog_relationship_type
{
    std::string_view name;
    std::string_view uuid;
    // Indexes in catalog_item_types.
    int origin;
    int destination;
    // 1 where the origin contains the destination, as a folder does its items, and 0 for a plain
    // association.
    std::int32_t is_containment;
};

// Positions are part of the data. A row put in the middle would shift the parent numbers below it,
// the origin and destination numbers of the relationship types, and the row ids of a new catalog.
inline constexpr Catalog_item_type catalog_item_types[] = {
    { "Item", "{8405ADD5-8DF8-4227-8FAC-3FCADE073386}", -1 },
    { "Folder", "{F3783E6F-65CA-4514-8315-CE3985DAD3B1}", 0 },
    { "Resource", "{FFD09C28-FE70-4E25-907C-AF8E8A5EC5F3}", 0 },
    { "Dataset", "{28DA9E89-FF80-4D6D-8926-4EE2B161677D}", 2 },
    { "Tin", "{FBDD7DD6-4A25-40B7-9A1A-ECC3D1172447}", 3 },
    { "AbstractTable", "{D4912162-3413-476E-9DA4-2AEFBBC16939}", 3 },
    { "Relationship Class", "{B606A7E1-FA5B-439C-849C-6E9C2481537B}", 3 },
    { "Feature Dataset", "{74737149-DCB5-4257-8904-B9724E32A530}", 3 },
    { "Geometric Network", "{73718A66-AFB9-4B88-A551-CFFA0AE12620}", 3 },
    { "Topology", "{767152D3-ED66-4325-8774-420D46674E07}", 3 },
    { "Survey Dataset", "{E6302665-416B-44FA-BE33-4E15916BA101}", 3 },
    { "Schematic Dataset", "{D5A40288-029E-4766-8C81-DE3F61129371}", 3 },
    { "Toolbox", "{DB1B697A-3BB6-426A-98A2-6EE7A4C6AED3}", 3 },
    { "Workspace", "{C673FE0F-7280-404F-8532-20755DD8FC06}", 3 },
    { "Workspace Extension", "{DC9EF677-1AA3-45A7-8ACD-303A5202D0DC}", 3 },
    { "Extension Dataset", "{77292603-930F-475D-AE4F-B8970F42F394}", 3 },
    { "Domain", "{8637F1ED-8C04-4866-A44A-1CB8288B3C63}", 3 },
    { "Replica", "{4ED4A58E-621F-4043-95ED-850FBA45FCBC}", 3 },
    { "Replica Dataset", "{D98421EB-D582-4713-9484-43304D0810F6}", 3 },
    { "Historical Marker", "{DC64B6E4-DC0F-43BD-B4F5-F22385DCF055}", 3 },
    { "Sync Replica", "{5B966567-FB87-4DDE-938B-B4B37423539D}", 3 },
    { "Sync Dataset", "{D86502F9-9758-45C6-9D23-6DD1A0107B47}", 3 },
    { "Table", "{CD06BC3B-789D-4C51-AAFA-A467912B8965}", 5 },
    { "Feature Class", "{70737809-852C-4A03-9E22-2CECEA5B9BFA}", 5 },
    { "Raster Dataset", "{5ED667A3-9CA9-44A2-8029-D95BF23704B9}", 5 },
    { "Raster Catalog", "{35B601F7-45CE-4AFF-ADB7-7702D3839B12}", 5 },
    { "Network Dataset", "{7771FC7D-A38B-4FD3-8225-639D17E9A131}", 15 },
    { "Terrain", "{76357537-3364-48AF-A4BE-783C7C28B5CB}", 15 },
    { "Parcel Fabric", "{A3803369-5FC2-4963-BAE0-13EFFC09DD73}", 15 },
    { "Representation Class", "{A300008D-0CEA-4F6A-9DFA-46AF829A3DF2}", 15 },
    { "Catalog Dataset", "{787BEA35-4A86-494F-BB48-500B96145B58}", 15 },
    { "Mosaic Dataset", "{F8413DCB-2248-4935-BFE9-315F397E5110}", 15 },
    { "Range Domain", "{C29DA988-8C3E-45F7-8B5C-18E51EE7BEB4}", 16 },
    { "Coded Value Domain", "{8C368B12-A12E-4C7E-9638-C9C64E69E98F}", 16 },
};

// The numbers count from 0 in the array above: { 9, 23 } links "Topology" to "Feature Class".
inline constexpr Catalog_relationship_type catalog_relationship_types[] = {
    { "FolderInFolder", "{0D10B3A7-2F64-45E6-B7AC-2FC27BF2133C}", 1, 1, 1 },
    { "ItemInFolder", "{5DD0C1AF-CB3D-4FEA-8C51-CB3BA8D77CDB}", 1, 0, 1 },
    { "DatasetInFeatureDataset", "{A1633A59-46BA-4448-8706-D8ABE2B2B02E}", 7, 3, 1 },
    { "DatasetInFolder", "{DC78F1AB-34E4-43AC-BA47-1C4EABD0E7C7}", 1, 3, 1 },
    { "DomainInDataset", "{17E08ADB-2B31-4DCD-8FDD-DF529E88F843}", 3, 16, 0 },
    { "DatasetsRelatedThrough", "{725BADAB-3452-491B-A795-55F32D67229C}", 3, 3, 0 },
    { "FeatureClassInTopology", "{D088B110-190B-4229-BDF7-89FDDD14D1EA}", 9, 23, 0 },
    { "FeatureClassInGeometricNetwork", "{DC739A70-9B71-41E8-868C-008CF46F16D7}", 8, 23, 0 },
    { "FeatureClassInNetworkDataset", "{B32B8563-0B96-4D32-92C4-086423AE9962}", 26, 23, 0 },
    { "TableInNetworkDataset", "{908A4670-1111-48C6-8269-134FDD3FE617}", 26, 22, 0 },
    { "FeatureClassInTerrain", "{55D2F4DC-CB17-4E32-A8C7-47591E8C71DE}", 27, 23, 0 },
    { "FeatureClassInParcelFabric", "{583A5BAA-3551-41AE-8AA8-1185719F3889}", 28, 23, 0 },
    { "TableInParcelFabric", "{5F9085E0-788F-4354-AE3C-34C83A7EA784}", 28, 22, 0 },
    { "RepresentationOfFeatureClass", "{E79B44E3-F833-4B12-90A1-364EC4DDC43E}", 23, 29, 0 },
    { "ReplicaDatasetInReplica", "{8DB31AF1-DF7C-4632-AA10-3CC44B0C6914}", 17, 18, 1 },
    { "DatasetOfReplicaDataset", "{D022DE33-45BD-424C-88BF-5B1B6B957BD3}", 18, 3, 0 },
    { "SyncDatasetInSyncReplica", "{CC28387C-441F-4D7C-A802-41A160317FE0}", 20, 21, 1 },
    { "DatasetOfSyncDataset", "{79CC71C8-B7D9-4141-9014-B6373E236ABB}", 21, 3, 0 },
};

} // namespace Vexa_runtimecore::Geodatabase
