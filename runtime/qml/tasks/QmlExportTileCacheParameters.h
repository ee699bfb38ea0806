#pragma once

#include "core/QmlObject.h"

#include "tasks/ExportTileCacheParameters.h"

class QmlGeometry;
class QmlMapServiceInfo;

// What an export takes offline: an area, a range of scales or of levels,
// whether to make one tile package and whether to recompress the tiles.
// Every setting lives in the public value; setters that compare write and
// emit only on a change (a NaN scale always counts as one).
class QmlExportTileCacheParameters : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(bool createAsTilePackage READ createAsTilePackage WRITE setCreateAsTilePackage NOTIFY
            createAsTilePackageChanged)
    Q_PROPERTY(QmlGeometry* extent READ extent WRITE setExtent NOTIFY extentChanged)
    Q_PROPERTY(double minScale READ minScale WRITE setMinScale NOTIFY minScaleChanged)
    Q_PROPERTY(double maxScale READ maxScale WRITE setMaxScale NOTIFY maxScaleChanged)
    Q_PROPERTY(int minLevelOfDetail READ minLevelOfDetail WRITE setMinLevelOfDetail NOTIFY minLevelOfDetailChanged)
    Q_PROPERTY(int maxLevelOfDetail READ maxLevelOfDetail WRITE setMaxLevelOfDetail NOTIFY maxLevelOfDetailChanged)
    Q_PROPERTY(bool recompressTileCache READ recompressTileCache WRITE setRecompressTileCache NOTIFY
            recompressTileCacheChanged)
    Q_PROPERTY(int recompressionQuality READ recompressionQuality WRITE setRecompressionQuality NOTIFY
            recompressionQualityChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlExportTileCacheParameters(QObject* parent = nullptr);
    ~QmlExportTileCacheParameters() override;

    // A copy of the value of an ExportTileCacheParameters object; a script
    // map read as the request's JSON into new parameters; anything else
    // default parameters.
    static VexaRuntimeQt::ExportTileCacheParameters parametersFromVariant(const QVariant& value);
    const VexaRuntimeQt::ExportTileCacheParameters& rtParameters() const { return m_parameters; }

    QVariantMap json() const override;
    // Emits all nine change signals, levelsChanged among them.
    void setJson(const QVariantMap& json) override;

    // The service's full extent and the range of its tiling levels. A null
    // or empty description changes nothing, and one without levels leaves
    // the levels as they are.
    Q_INVOKABLE void initialize(QmlMapServiceInfo* mapServiceInfo);

    bool createAsTilePackage() const;
    void setCreateAsTilePackage(bool createAsTilePackage);
    // A new wrapper per read; null for the empty geometry.
    QmlGeometry* extent() const;
    // Null stores an empty geometry; always emits.
    void setExtent(QmlGeometry* extent);
    double minScale() const;
    void setMinScale(double scale);
    double maxScale() const;
    void setMaxScale(double scale);
    int minLevelOfDetail() const;
    void setMinLevelOfDetail(int level);
    int maxLevelOfDetail() const;
    void setMaxLevelOfDetail(int level);
    bool recompressTileCache() const;
    void setRecompressTileCache(bool recompress);
    int recompressionQuality() const;
    void setRecompressionQuality(int quality);

signals:
    void createAsTilePackageChanged();
    void levelsChanged();
    void extentChanged();
    void minScaleChanged();
    void maxScaleChanged();
    void minLevelOfDetailChanged();
    void maxLevelOfDetailChanged();
    void recompressTileCacheChanged();
    void recompressionQualityChanged();

private:
    VexaRuntimeQt::ExportTileCacheParameters m_parameters;
};
