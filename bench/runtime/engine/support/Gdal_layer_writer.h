#pragma once

#include <gdal.h>
#include <ogr_api.h>

#include <cstdlib>
#include <string>

// GDAL's side of a write benchmark: a vector dataset opened for update, one
// of its layers given new features inside one transaction, the dataset
// closed when the writer commits. Any failure of the peer stops the
// benchmark, which would otherwise time nothing.
class Gdal_layer_writer
{
public:
    Gdal_layer_writer(const std::string& path, const char* layer_name)
        : dataset_(GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, nullptr, nullptr))
    {
        if (dataset_ == nullptr)
            std::abort();
        layer_ = GDALDatasetGetLayerByName(dataset_, layer_name);
        if (layer_ == nullptr || GDALDatasetStartTransaction(dataset_, FALSE) != OGRERR_NONE)
            std::abort();
        definition_ = OGR_L_GetLayerDefn(layer_);
        reference_ = OGR_L_GetSpatialRef(layer_);
    }

    Gdal_layer_writer(const Gdal_layer_writer&) = delete;
    Gdal_layer_writer& operator=(const Gdal_layer_writer&) = delete;

    int field_index(const char* name) const { return OGR_FD_GetFieldIndex(definition_, name); }

    // A feature whose fields fill sets and whose geometry is read from wkt.
    template <typename Fill>
    void insert(const std::string& wkt, Fill&& fill)
    {
        OGRFeatureH feature = OGR_F_Create(definition_);
        fill(feature);
        OGRGeometryH geometry = nullptr;
        char* text = const_cast<char*>(wkt.c_str());
        if (OGR_G_CreateFromWkt(&text, reference_, &geometry) != OGRERR_NONE)
            std::abort();
        OGR_F_SetGeometryDirectly(feature, geometry);
        if (OGR_L_CreateFeature(layer_, feature) != OGRERR_NONE)
            std::abort();
        OGR_F_Destroy(feature);
    }

    // GDAL writes the layer's extent and feature count as it closes.
    void commit_and_close()
    {
        if (GDALDatasetCommitTransaction(dataset_) != OGRERR_NONE)
            std::abort();
        GDALClose(dataset_);
        dataset_ = nullptr;
    }

    ~Gdal_layer_writer()
    {
        if (dataset_ != nullptr)
            GDALClose(dataset_);
    }

private:
    GDALDatasetH dataset_;
    OGRLayerH layer_ = nullptr;
    OGRFeatureDefnH definition_ = nullptr;
    OGRSpatialReferenceH reference_ = nullptr;
};
