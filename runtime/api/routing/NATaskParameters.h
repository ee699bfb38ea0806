#pragma once

#include "core/Object.h"
#include "core/VexaUnit.h"
#include "geometry/SpatialReference.h"
#include "routing/network_analysis_enumerations.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace VexaRuntimeQt {

class AttributeParameterValue;
class NAFeatures;
class NA_task_parameters_impl;

// The settings every network-analysis request shares. Never made alone: a
// concrete parameter class hands its implementation (made without parent)
// in, and this object adopts it. Each operation forwards to the
// implementation's; barrier sets and attribute parameter values are held by
// pointer and stay the caller's.
class NATaskParameters : public Object
{
    Q_OBJECT

public:
    ~NATaskParameters() override;

    virtual NAFeatures* pointBarriers() const;
    virtual void setPointBarriers(NAFeatures* barriers);
    virtual NAFeatures* polylineBarriers() const;
    virtual void setPolylineBarriers(NAFeatures* barriers);
    virtual NAFeatures* polygonBarriers() const;
    virtual void setPolygonBarriers(NAFeatures* barriers);
    virtual QList<AttributeParameterValue*> attributeParameterValues() const;
    virtual void setAttributeParameterValues(const QList<AttributeParameterValue*>& values);
    virtual bool returnPointBarriers() const;
    virtual void setReturnPointBarriers(bool value);
    virtual bool returnPolylineBarriers() const;
    virtual void setReturnPolylineBarriers(bool value);
    virtual bool returnPolygonBarriers() const;
    virtual void setReturnPolygonBarriers(bool value);
    virtual SpatialReference outSpatialReference() const;
    virtual void setOutSpatialReference(const SpatialReference& sr);
    virtual NAOutputLine outputLines() const;
    virtual void setOutputLines(NAOutputLine lines);
    virtual QStringList accumulateAttributeNames() const;
    virtual void setAccumulateAttributeNames(const QStringList& names);
    virtual QString impedanceAttributeName() const;
    virtual void setImpedanceAttributeName(const QString& name);
    virtual QStringList restrictionAttributeNames() const;
    virtual void setRestrictionAttributeNames(const QStringList& names);
    virtual UTurnRestriction restrictUTurns() const;
    virtual void setRestrictUTurns(UTurnRestriction restriction);
    virtual bool useHierarchy() const;
    virtual void setUseHierarchy(bool value);
    virtual double outputGeometryPrecision() const;
    virtual void setOutputGeometryPrecision(double precision);
    virtual VexaUnit outputGeometryPrecisionUnits() const;
    virtual void setOutputGeometryPrecisionUnits(VexaUnit units);
    virtual bool returnZ() const;
    virtual void setReturnZ(bool value);

    // For the API's other packages.
    NA_task_parameters_impl* get_impl() const { return m_impl; }

protected:
    NATaskParameters(NA_task_parameters_impl* impl, QObject* parent);

private:
    NA_task_parameters_impl* m_impl;
};

} // namespace VexaRuntimeQt
