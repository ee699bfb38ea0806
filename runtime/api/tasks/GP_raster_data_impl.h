#pragma once

#include "tasks/GP_parameter_impl.h"

#include <QString>
#include <QUrl>

namespace VexaRuntimeQt {

// The value of a "GPRasterData" parameter: a raster's URL and format.
class GP_raster_data_impl : public GP_parameter_impl
{
    Q_OBJECT

public:
    explicit GP_raster_data_impl(QObject* parent = nullptr);
    ~GP_raster_data_impl() override;

    QUrl url() const { return url_; }
    // Parsed tolerantly.
    void set_url(const QString& url) { url_ = QUrl(url, QUrl::TolerantMode); }
    QString format() const { return format_; }
    void set_format(const QString& format) { format_ = format; }

    // "url" (an empty text keeps the URL) and "format".
    void fromJson(const QString& json) override;
    // {"url", "format"}.
    QVariant generateValueParams() const override;
    GP_parameter_impl* clone() const override;

private:
    QUrl url_;
    QString format_;
};

} // namespace VexaRuntimeQt
