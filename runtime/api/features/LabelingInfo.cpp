/*
 * Exposes one label class as a public object whose state lives in a Labeling_info_impl. The
 * accessors read and write the implementation's fields directly, without checks or change signals.
 * For JSON, this class converts between text and variant map, and the implementation maps the
 * members to fields.
 */
#include "features/LabelingInfo.h"

#include "features/Labeling_info_impl.h"
#include "features/json_object.h"

#include "core/variant_to_json.h"

namespace VexaRuntimeQt {

// Delegates to the adopting constructor, so the ownership link is set up in one place.
LabelingInfo::LabelingInfo(QObject* parent)
    : LabelingInfo(new Labeling_info_impl(), parent)
{ }

LabelingInfo::LabelingInfo(Labeling_info_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // As a Qt child, the implementation is deleted together with this object, which is why the
    // destructor does nothing itself. The pointer is used at once and must not be null.
    m_impl->setParent(this);
}

LabelingInfo::~LabelingInfo() = default;

LabelingInfo* LabelingInfo::clone(QObject* parent) const
{
    // The copied implementation arrives without a parent and is adopted by the new wrapper, so
    // setters called on one object leave the other unchanged.
    return new LabelingInfo(m_impl->clone(), parent);
}

int LabelingInfo::labelPlacement() const
{
    return m_impl->label_placement;
}

void LabelingInfo::setLabelPlacement(int placement)
{
    // A value outside 0 to 24 stays readable here but is lost in JSON: 40 is written as "default"
    // and read back as 25.
    m_impl->label_placement = placement;
}

QString LabelingInfo::labelExpression() const
{
    return m_impl->label_expression;
}

void LabelingInfo::setLabelExpression(const QString& expression)
{
    m_impl->label_expression = expression;
}

bool LabelingInfo::useCodedValues() const
{
    return m_impl->use_coded_values;
}

void LabelingInfo::setUseCodedValues(bool use)
{
    m_impl->use_coded_values = use;
}

Symbol LabelingInfo::symbol() const
{
    return m_impl->symbol;
}

void LabelingInfo::setSymbol(const Symbol& symbol)
{
    m_impl->symbol = symbol;
}

double LabelingInfo::minScale() const
{
    return m_impl->min_scale;
}

void LabelingInfo::setMinScale(double scale)
{
    m_impl->min_scale = scale;
}

double LabelingInfo::maxScale() const
{
    return m_impl->max_scale;
}

void LabelingInfo::setMaxScale(double scale)
{
    m_impl->max_scale = scale;
}

QString LabelingInfo::where() const
{
    return m_impl->where;
}

void LabelingInfo::setWhere(const QString& where)
{
    m_impl->where = where;
}

void LabelingInfo::fromJson(const QString& json)
{
    const QVariantMap members = json_object(json);
    m_impl->read_variant_map(members);
}

QString LabelingInfo::toJson() const
{
    return variant_map_to_json(m_impl->to_variant_map());
}

} // namespace VexaRuntimeQt
