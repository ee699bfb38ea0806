#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

struct Legend_item_info_impl;

// One legend entry of a sub-layer: label, content type, URL, swatch image
// and the values it stands for. Copies are deep.
class LegendItemInfo
{
public:
    LegendItemInfo();
    LegendItemInfo(const LegendItemInfo& other);
    LegendItemInfo& operator=(const LegendItemInfo& other);
    ~LegendItemInfo();

    // Replaces the entry by the JSON object text; "imageData" is Base64 of
    // any image format Qt reads, else the image stays null.
    void fromJson(const QString& json);
    // Keys in ascending order; the image as Base64 PNG.
    QString toJson() const;
    bool isEmpty() const;

    QString contentType() const;
    QString url() const;
    QString label() const;
    QImage image() const;
    // Each value's text.
    QStringList values() const;

    // The readers and writers of the legend documents work on parsed maps.
    void read(const QVariantMap& map);
    QVariantMap to_variant_map() const;

private:
    std::unique_ptr<Legend_item_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
