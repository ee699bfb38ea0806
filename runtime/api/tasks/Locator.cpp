#include "tasks/Locator.h"

#include "query/online_task.h"
#include "tasks/Locator_impl.h"
#include "tasks/locator_address_fields.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaType>

namespace VexaRuntimeQt {

namespace {

void register_locator_types()
{
    const char* list_name = "QList<VexaRuntimeQt::LocatorGeocodeResult*>";
    if (QMetaType::type(list_name) == QMetaType::UnknownType) {
        // The list type may already be known under another spelling: the
        // name becomes its alias.
        const int id = qMetaTypeId<QList<LocatorGeocodeResult*>>();
        if (QMetaType::type(list_name) == QMetaType::UnknownType)
            QMetaType::registerNormalizedTypedef(list_name, id);
    }
    register_task_type<LocatorReverseGeocodeResult*>("VexaRuntimeQt::LocatorReverseGeocodeResult*");
    register_task_type<BatchGeocodeResult*>("VexaRuntimeQt::BatchGeocodeResult*");
    register_service_error_type();
}

} // namespace

Locator::Locator(Locator_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    register_locator_types();
    if (!m_impl)
        return;
    m_impl->setParent(this);
    relay_signal(m_impl, &Locator_impl::geocode_complete, this, &Locator::geocodeComplete);
    relay_signal(m_impl, &Locator_impl::batch_geocode_complete, this, &Locator::batchGeocodeComplete);
    relay_signal(m_impl, &Locator_impl::find_complete, this, &Locator::findComplete);
    relay_signal(m_impl, &Locator_impl::reverse_geocode_complete, this, &Locator::reverseGeocodeComplete);
    relay_signal(m_impl, qOverload<const QString&, const ServiceError&>(&Locator_impl::geocode_error), this,
        qOverload<const QString&, const ServiceError&>(&Locator::geocodeError));
    relay_signal(m_impl, &Locator_impl::find_error, this, &Locator::findError);
    relay_signal(m_impl, qOverload<const ServiceError&>(&Locator_impl::geocode_error), this,
        qOverload<const ServiceError&>(&Locator::geocodeError));
    relay_signal(m_impl, &Locator_impl::reverse_geocode_error, this, &Locator::reverseGeocodeError);
    relay_signal(m_impl, &Locator_impl::batch_geocode_error, this, &Locator::batchGeocodeError);
}

Locator::~Locator()
{
    // The implementation ends its background work as it goes (a service
    // locator aborts its requests first); what its workers answered meanwhile
    // is queued to this object, and reaches the receivers before it goes.
    delete m_impl;
    m_impl = nullptr;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

LocatorServiceInfo Locator::locatorServiceInfo()
{
    return m_impl ? m_impl->locatorServiceInfo() : LocatorServiceInfo();
}

QList<LocatorGeocodeResult*> Locator::geocodeAndWait(
    const QVariantMap& addressFields, const QStringList& outFields, const SpatialReference& outSR)
{
    return m_impl ? m_impl->geocodeAndWait(address_texts(addressFields), outFields, outSR) : QList<LocatorGeocodeResult*>();
}

BatchGeocodeResult* Locator::batchGeocodeAndWait(const QList<QVariantMap>& addresses, const SpatialReference& outSR)
{
    return m_impl ? m_impl->batchGeocodeAndWait(address_texts(addresses), outSR) : nullptr;
}

QList<LocatorGeocodeResult*> Locator::findAndWait(const LocatorFindParameters& parameters)
{
    return m_impl ? m_impl->findAndWait(parameters) : QList<LocatorGeocodeResult*>();
}

LocatorReverseGeocodeResult* Locator::reverseGeocodeAndWait(
    const Point& location, double distance, const SpatialReference& outSR)
{
    return m_impl ? m_impl->reverseGeocodeAndWait(location, distance, outSR) : nullptr;
}

void Locator::geocode(const QVariantMap& addressFields, const QStringList& outFields, const SpatialReference& outSR)
{
    if (m_impl)
        m_impl->geocode(address_texts(addressFields), outFields, outSR);
}

void Locator::batchGeocode(const QList<QVariantMap>& addresses, const SpatialReference& outSR)
{
    if (m_impl)
        m_impl->batchGeocode(address_texts(addresses), outSR);
}

void Locator::find(const LocatorFindParameters& parameters)
{
    if (m_impl)
        m_impl->find(parameters);
}

void Locator::reverseGeocode(const Point& location, double distance, const SpatialReference& outSR)
{
    if (m_impl)
        m_impl->reverseGeocode(location, distance, outSR);
}

} // namespace VexaRuntimeQt
