/*
 * Holds the data behind an image service description, with defaults that show what has not been
 * read yet.
 */
#pragma once

#include "core/not_a_number.h"
#include "features/Field.h"
#include "geometry/Envelope.h"
#include "query/image_service_literals.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

// The data of an ImageServiceInfo.
struct Image_service_info_impl
{
    // Can be called repeatedly on the same object; members the page may omit then keep their
    // previous values.
    void read_json(const QString& json, const QString& url);

    double current_version = not_a_number;
    QString service_description;
    QString name;
    QString description;
    Envelope extent;
    Envelope initial_extent;
    Envelope full_extent;
    // The sizes and scales keep this marker until a page contains their key.
    double pixel_size_x = not_a_number;
    double pixel_size_y = not_a_number;
    int band_count = -1;
    PixelType pixel_type = PixelTypeUnknown;
    double min_pixel_size = not_a_number;
    double max_pixel_size = not_a_number;
    QString copyright_text;
    QString service_data_type;
    QList<double> min_values;
    QList<double> max_values;
    QList<double> mean_values;
    QList<double> stdv_values;
    QString object_id_field;
    QList<Field> fields;
    // Comes from the caller of read_json, not from the page.
    QString url;
    double min_scale = not_a_number;
    double max_scale = not_a_number;
};

} // namespace VexaRuntimeQt
