#pragma once

#include <QImage>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

// One entry of a sub-layer's legend: its swatch and the values it stands for.
struct Legend_item_info_impl
{
    QString content_type;
    QString url;
    QString label;
    QVariantList values;
    QImage image;

    bool is_empty() const;
    // Replaces every member from a parsed legend entry.
    void read(const QVariantMap& map);
    QVariantMap to_variant_map() const;
};

} // namespace VexaRuntimeQt
