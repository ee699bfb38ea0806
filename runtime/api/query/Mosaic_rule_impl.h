#pragma once

#include "core/Object_impl.h"
#include "geometry/Geometry.h"
#include "query/image_service_literals.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

// The data of a MosaicRule.
class Mosaic_rule_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit Mosaic_rule_impl(QObject* parent = nullptr);
    ~Mosaic_rule_impl() override;

    QString to_json() const;

    MosaicMethod mosaic_method = MosaicMethodNone;
    bool has_mosaic_method = false;
    QString where;
    QString sort_field;
    QString sort_value;
    bool ascending = false;
    QList<int> lock_raster_ids;
    QList<int> fids;
    Geometry viewpoint;
    MosaicOperation mosaic_operation = MosaicOperationFirst;
    bool has_mosaic_operation = false;
};

} // namespace VexaRuntimeQt
