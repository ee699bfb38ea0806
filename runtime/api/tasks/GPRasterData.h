#pragma once

#include "tasks/GPParameter.h"

#include <QUrl>

namespace VexaRuntimeQt {

class GP_raster_data_impl;

// A geoprocessing parameter naming a raster by its URL and format.
class GPRasterData : public GPParameter
{
    Q_OBJECT

public:
    explicit GPRasterData(const QString& paramName, QObject* parent = nullptr);
    // Adopts the implementation (made without Qt parent).
    GPRasterData(GP_raster_data_impl* impl, QObject* parent);
    ~GPRasterData() override;

    QUrl url() const;
    // Parsed tolerantly.
    void setUrl(const QString& url);
    QString format() const;
    void setFormat(const QString& format);

private:
    GP_raster_data_impl* kind_impl() const;
};

} // namespace VexaRuntimeQt
