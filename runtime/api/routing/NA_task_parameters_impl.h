#pragma once

#include "core/Object_impl.h"
#include "core/VexaUnit.h"
#include "geometry/SpatialReference.h"
#include "routing/network_analysis_enumerations.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <limits>

namespace VexaRuntimeQt {

class AttributeParameterValue;
class NAFeatures;

// The settings every network-analysis request shares. The operations are
// virtual so that the local route parameters can keep them in the solver's
// own settings; the online encodings start from base_rest_parameters.
class NA_task_parameters_impl : public Object_impl
{
    Q_OBJECT

public:
    explicit NA_task_parameters_impl(QObject* parent = nullptr);
    ~NA_task_parameters_impl() override;

    virtual NAFeatures* point_barriers() const;
    virtual void set_point_barriers(NAFeatures* barriers);
    virtual NAFeatures* polyline_barriers() const;
    virtual void set_polyline_barriers(NAFeatures* barriers);
    virtual NAFeatures* polygon_barriers() const;
    virtual void set_polygon_barriers(NAFeatures* barriers);
    virtual QList<AttributeParameterValue*> attribute_parameter_values() const;
    virtual void set_attribute_parameter_values(const QList<AttributeParameterValue*>& values);
    virtual bool return_point_barriers() const;
    virtual void set_return_point_barriers(bool value);
    virtual bool return_polyline_barriers() const;
    virtual void set_return_polyline_barriers(bool value);
    virtual bool return_polygon_barriers() const;
    virtual void set_return_polygon_barriers(bool value);
    virtual SpatialReference out_spatial_reference() const;
    virtual void set_out_spatial_reference(const SpatialReference& sr);
    virtual NAOutputLine output_lines() const;
    virtual void set_output_lines(NAOutputLine lines);
    virtual QStringList accumulate_attribute_names() const;
    virtual void set_accumulate_attribute_names(const QStringList& names);
    virtual QString impedance_attribute_name() const;
    virtual void set_impedance_attribute_name(const QString& name);
    virtual QStringList restriction_attribute_names() const;
    virtual void set_restriction_attribute_names(const QStringList& names);
    virtual UTurnRestriction restrict_u_turns() const;
    virtual void set_restrict_u_turns(UTurnRestriction restriction);
    // True only once set to true; once set it cannot return to unset.
    virtual bool use_hierarchy() const;
    virtual void set_use_hierarchy(bool value);
    virtual double output_geometry_precision() const;
    virtual void set_output_geometry_precision(double precision);
    virtual VexaUnit output_geometry_precision_units() const;
    virtual void set_output_geometry_precision_units(VexaUnit units);
    virtual bool return_z() const;
    virtual void set_return_z(bool value);

    // The common REST parameters, each only when set (the output lines are
    // the concrete encodings' to write).
    QVariantMap base_rest_parameters() const;

protected:
    // The common keys of a service's description of its defaults, read as
    // the closest-facility and service-area services give them: a missing or
    // empty value keeps the field, the lists read replace the old ones.
    void read_common_defaults(const QVariantMap& description);
    // The "attributeParameterValues" array into new values owned by this
    // object, replacing the list; only objects with members when
    // `objects_only`, else every element.
    void read_attribute_parameter_values(const QVariant& array, bool objects_only);

    // -1 unset, 0 false, 1 true.
    int use_hierarchy_state() const { return use_hierarchy_; }

private:
    NAFeatures* point_barriers_ = nullptr;
    NAFeatures* polyline_barriers_ = nullptr;
    NAFeatures* polygon_barriers_ = nullptr;
    QList<AttributeParameterValue*> attribute_parameter_values_;
    bool return_point_barriers_ = false;
    bool return_polyline_barriers_ = false;
    bool return_polygon_barriers_ = false;
    SpatialReference out_spatial_reference_;
    NAOutputLine output_lines_ = NAOutputLineServerDefault;
    QStringList accumulate_attribute_names_;
    QString impedance_attribute_name_;
    QStringList restriction_attribute_names_;
    UTurnRestriction restrict_u_turns_ = UTurnRestrictionServerDefault;
    int use_hierarchy_ = -1;
    double output_geometry_precision_ = std::numeric_limits<double>::quiet_NaN();
    VexaUnit output_geometry_precision_units_ = VexaUnitUnknown;
    bool return_z_ = false;
};

} // namespace VexaRuntimeQt
