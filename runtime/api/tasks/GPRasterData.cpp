#include "tasks/GPRasterData.h"

#include "tasks/GP_raster_data_impl.h"

namespace VexaRuntimeQt {

GPRasterData::GPRasterData(const QString& paramName, QObject* parent)
    : GPRasterData(new GP_raster_data_impl, parent)
{
    setParamName(paramName);
}

GPRasterData::GPRasterData(GP_raster_data_impl* impl, QObject* parent)
    : GPParameter(impl, parent)
{ }

GPRasterData::~GPRasterData() = default;

GP_raster_data_impl* GPRasterData::kind_impl() const
{
    return static_cast<GP_raster_data_impl*>(get_impl());
}

QUrl GPRasterData::url() const
{
    return kind_impl()->url();
}

void GPRasterData::setUrl(const QString& url)
{
    kind_impl()->set_url(url);
}

QString GPRasterData::format() const
{
    return kind_impl()->format();
}

void GPRasterData::setFormat(const QString& format)
{
    kind_impl()->set_format(format);
}

} // namespace VexaRuntimeQt
