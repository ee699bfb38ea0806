#pragma once

#include "core/Object.h"
#include "geometry/Geometry.h"
#include "query/image_service_literals.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

class Mosaic_rule_impl;

// How an image service mosaics its rasters for an exported image. Owns its
// implementation as its Qt child.
class MosaicRule : public Object
{
    Q_OBJECT

public:
    explicit MosaicRule(QObject* parent = nullptr);
    ~MosaicRule() override;

    void setMosaicMethod(MosaicMethod method);
    void setWhere(const QString& where);
    void setSortField(const QString& field);
    void setSortValue(const QString& value);
    void setAscending(bool ascending);
    void setLockRasterIds(const QList<int>& ids);
    void setFids(const QList<int>& ids);
    void setViewpoint(const Geometry& viewpoint);
    void setMosaicOperation(MosaicOperation operation);

    // "ascending" always; "fids" as a JSON string "[3,4]" beside
    // "lockRasterIds" as an array; the method and operation when set; the
    // texts and the viewpoint when not empty.
    QString toJson() const;

private:
    Mosaic_rule_impl* m_impl;
};

} // namespace VexaRuntimeQt
