#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace TerrixLoomcraft {

// The "Contents.json" of an asset catalogue folder: the entries of the images
// saved into it, in the order written, and the catalogue's information.
class AssetCatalog
{
public:
    void addImage(const QVariantMap& entry);
    int imageCount() const { return m_images.size(); }

    // Indented, its keys in alphabetical order at every level; true only when
    // the whole file was written.
    bool write(const QString& folder) const;

private:
    QVariantList m_images;
};

} // namespace TerrixLoomcraft
