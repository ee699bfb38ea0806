#include "tasks/Local_locator_impl.h"

#include "core/failure_text.h"
#include "core/guarded_call.h"
#include "core/load_failure_log.h"
#include "core/variant_integers.h"
#include "geocoding/locator/Geocoder.h"
#include "geocoding/locator/open_locator.h"
#include "geocoding/parser/Parser.h"
#include "geometry/Envelope.h"
#include "geometry/GeometryEngine.h"
#include "geometry/geometry_from_engine.h"
#include "geometry/geometry_operation_support.h"
#include "geometry/model/Point.h"
#include "map/runtime_start_up.h"
#include "tasks/BatchGeocodeResult.h"
#include "tasks/LocatorGeocodeResult.h"
#include "tasks/LocatorReverseGeocodeResult.h"
#include "tasks/Locator_geocode_result_impl.h"
#include "tasks/locator_field_types.h"

#include <QFileInfo>

#include <exception>
#include <string>
#include <vector>

namespace VexaRuntimeQt {

namespace Geocoding = Vexa_runtimecore::Geocoding;

namespace {

constexpr char not_initialized[] = "Locator not initialized.";
// The geocode and batch modes keep this many of the engine's candidates.
constexpr int geocode_maximum = 10;

Geocoding::Locator_settings engine_settings(const LocatorSettings& settings)
{
    Geocoding::Locator_settings engine;
    engine.memory_limit = static_cast<std::uint64_t>(settings.memory_limit_bytes());
    engine.preload_dictionaries = settings.preloadDictionaries();
    engine.cache_relations = settings.cacheRelations();
    engine.exclude_redundant_relations = settings.excludeRedundantRelations();
    return engine;
}

// Truncated toward zero; a score beyond an int (or NaN) is no score.
int truncated_score(double score)
{
    return bounded_int32(score, Fraction::truncate).value_or(0);
}

QMap<QString, QString> text_attributes(const Geocoding::Locator_candidate& candidate)
{
    QMap<QString, QString> attributes;
    for (const auto& [name, value] : candidate.attributes)
        attributes.insert(QString::fromStdString(name), QString::fromStdString(value));
    return attributes;
}

Point candidate_point(const Geocoding::Locator_candidate& candidate, const SpatialReference& outSR)
{
    return candidate.location ? Point(geometry_from_engine(candidate.location, outSR)) : Point();
}

// Whether a geometry in `from` goes to `to` before the search: both set and
// of different coordinate-system texts.
bool needs_projection(const SpatialReference& from, const SpatialReference& to)
{
    return !from.isEmpty() && !to.isEmpty() && from.wkt() != to.wkt();
}

QList<LocatorFieldInfo> field_infos(const std::vector<Geocoding::Field>& fields)
{
    QList<LocatorFieldInfo> infos;
    for (const Geocoding::Field& field : fields)
        infos.append(locator_field_info(field));
    return infos;
}

// The geocoder's failure as the locator words it.
QString failure_message(const char* what)
{
    return what ? QString::fromUtf8(what) : QStringLiteral("Exception.");
}

// Why the parser would refuse an address field, in words about the address
// (the engine's refusal names only its "locator's properties"); empty when
// every field is within its limit. QString counts UTF-16 code units, as the
// parser does.
QString overlong_address(const QMap<QString, QString>& input)
{
    constexpr auto limit = Geocoding::Parser::max_text_length;
    for (const QString& text : input) {
        if (std::size_t(text.size()) > limit)
            return QStringLiteral("The address is too long: it has %1 characters, and a locator reads at most %2 in "
                                  "an address field.")
                .arg(text.size())
                .arg(limit);
    }
    return {};
}

} // namespace

Local_locator_impl::Local_locator_impl(const QString& path, const LocatorSettings& settings, QObject* parent)
    : Locator_impl(parent)
{
    runtime_start_up();
    if (!QFileInfo::exists(path)) {
        if (!path.isEmpty())
            log_load_failure(QStringLiteral("A locator"),
                QStringLiteral("The locator %1 cannot be opened: there is no such file")
                    .arg(QFileInfo(path).absoluteFilePath()));
        return;
    }
    path_ = path;
    settings_ = settings;
    guarded([&] { locator_ = Geocoding::open_locator(path.toStdString(), engine_settings(settings)); },
        [&](const char*) {
            log_load_failure(QStringLiteral("A locator"),
                QStringLiteral("The locator %1 cannot be opened: %2")
                    .arg(QFileInfo(path).absoluteFilePath(), failure_text()));
        });
}

Local_locator_impl::Local_locator_impl(QObject* parent)
    : Locator_impl(parent)
{ }

Local_locator_impl::~Local_locator_impl()
{
    wait_for_operations();
}

void Local_locator_impl::fail(const QString& message, void (Locator_impl::*own_error)(const ServiceError&))
{
    emit geocode_error(message, ServiceError());
    if (own_error)
        emit(this->*own_error)(ServiceError(-1, message, QString()));
}

SpatialReference Local_locator_impl::result_spatial_reference(const SpatialReference& outSR) const
{
    if (!outSR.isEmpty())
        return outSR;
    return spatial_reference_from_engine(locator_->spatial_reference());
}

QList<LocatorGeocodeResult*> Local_locator_impl::search_candidates(Search_mode mode,
    const QMap<QString, QString>& input, const QStringList& outFields, const Envelope& searchExtent,
    const SpatialReference& outSR, int maximum)
{
    void (Locator_impl::*own_error)(const ServiceError&) = nullptr;
    if (mode == Search_mode::geocode)
        own_error = qOverload<const ServiceError&>(&Locator_impl::geocode_error);
    else if (mode == Search_mode::find)
        own_error = &Locator_impl::find_error;

    const QString overlong = overlong_address(input);
    if (!overlong.isEmpty()) {
        fail(overlong, own_error);
        return {};
    }
    Geocoding::Address_values values;
    if (mode == Search_mode::find) {
        // The find text goes in as the single-line address; a locator
        // without that field has nowhere to take it.
        const Geocoding::Field* single_line = locator_->single_line_address_field();
        if (!single_line) {
            fail(QStringLiteral("Locator has no single line address field."), own_error);
            return {};
        }
        values.emplace(single_line->name, input.first().toStdString());
    } else {
        for (auto it = input.cbegin(); it != input.cend(); ++it)
            values[it.key().toStdString()] = it.value().toStdString();
    }
    std::vector<std::string> fields;
    for (const QString& name : outFields)
        fields.push_back(name.toStdString());
    if (fields.empty())
        fields.emplace_back("*");
    const auto area = searchExtent.isEmpty() ? nullptr : engine_geometry(searchExtent);

    std::vector<Geocoding::Locator_candidate> found;
    if (!guarded([&] { locator_->geocode(values, true, false, fields, area, outSR.get_spatial_reference(), found); },
            [&](const char* what) { fail(failure_message(what), own_error); }))
        return {};

    const SpatialReference result_sr = result_spatial_reference(outSR);
    const std::size_t kept = maximum > 0 ? std::min(found.size(), std::size_t(maximum)) : 0;
    QList<LocatorGeocodeResult*> results;
    for (std::size_t i = 0; i < kept; ++i) {
        const Geocoding::Locator_candidate& candidate = found[i];
        auto* result = new LocatorGeocodeResult(nullptr);
        result->setLocation(candidate_point(candidate, outSR));
        result->setExtent(searchExtent);
        result->get_impl()->attributes = text_attributes(candidate);
        if (!result_sr.isEmpty())
            result->setSpatialReference(result_sr);
        result->setScore(truncated_score(candidate.score));
        result->setAddress(QString::fromStdString(candidate.address));
        results.append(hand_over(result));
    }
    if (mode == Search_mode::geocode)
        emit geocode_complete(results);
    else if (mode == Search_mode::find)
        emit find_complete(results);
    return results;
}

QList<LocatorGeocodeResult*> Local_locator_impl::geocodeAndWait(
    const QMap<QString, QString>& addressFields, const QStringList& outFields, const SpatialReference& outSR)
{
    const auto own_error = qOverload<const ServiceError&>(&Locator_impl::geocode_error);
    if (addressFields.isEmpty()) {
        fail(QStringLiteral("Required address fields are missing."), own_error);
        return {};
    }
    if (!locator_) {
        fail(QLatin1String(not_initialized), own_error);
        return {};
    }
    return search_candidates(Search_mode::geocode, addressFields, outFields, Envelope(), outSR, geocode_maximum);
}

BatchGeocodeResult* Local_locator_impl::batchGeocodeAndWait(
    const QList<QMap<QString, QString>>& addresses, const SpatialReference& outSR)
{
    if (addresses.isEmpty()) {
        fail(QStringLiteral("Required addresses are missing."), &Locator_impl::batch_geocode_error);
        return nullptr;
    }
    if (!locator_) {
        fail(QLatin1String(not_initialized), &Locator_impl::batch_geocode_error);
        return nullptr;
    }
    QList<LocatorGeocodeResult*> locations;
    for (const QMap<QString, QString>& address : addresses)
        locations += search_candidates(Search_mode::batch, address, {}, Envelope(), outSR, geocode_maximum);
    if (locations.isEmpty()) {
        emit batch_geocode_error(ServiceError(-1, QStringLiteral("Unable to batch geocode."), QString()));
        return nullptr;
    }
    auto* result = new BatchGeocodeResult(nullptr);
    result->setLocations(locations);
    result->setSpatialReference(outSR);
    hand_over(result);
    emit batch_geocode_complete(result);
    return result;
}

QList<LocatorGeocodeResult*> Local_locator_impl::findAndWait(const LocatorFindParameters& parameters)
{
    if (parameters.text().isEmpty()) {
        fail(QStringLiteral("Required search text string is missing."), &Locator_impl::find_error);
        return {};
    }
    if (!locator_) {
        fail(QLatin1String(not_initialized), &Locator_impl::find_error);
        return {};
    }
    const SpatialReference outSR = parameters.outSR();
    Envelope extent = parameters.searchExtent();
    if (!extent.isEmpty() && needs_projection(extent.spatialReference(), outSR))
        extent = Envelope(GeometryEngine::project(extent, outSR));
    return search_candidates(Search_mode::find, { { QString(), parameters.text() } }, parameters.outFields(), extent,
        outSR, parameters.maxLocations());
}

LocatorReverseGeocodeResult* Local_locator_impl::reverseGeocodeAndWait(
    const Point& location, double distance, const SpatialReference& outSR)
{
    if (!locator_) {
        fail(QLatin1String(not_initialized), &Locator_impl::reverse_geocode_error);
        return nullptr;
    }
    Point point = location;
    if (needs_projection(location.spatialReference(), outSR))
        point = Point(GeometryEngine::project(location, outSR));

    std::vector<Geocoding::Locator_candidate> found;
    if (!guarded(
            [&] {
                locator_->reverse_geocode(Vexa_runtimecore::Geometry::Point(point.x(), point.y()), distance, false,
                    { "*" }, outSR.get_spatial_reference(), found);
            },
            [&](const char* what) { fail(failure_message(what), &Locator_impl::reverse_geocode_error); }))
        return nullptr;
    if (found.empty()) {
        emit reverse_geocode_error(ServiceError(-1, QStringLiteral("Unable to find the address."), QString()));
        return nullptr;
    }
    const Geocoding::Locator_candidate& first = found.front();
    auto* result = new LocatorReverseGeocodeResult(nullptr);
    result->setLocation(candidate_point(first, outSR));
    result->setAddressFields(text_attributes(first));
    result->setSpatialReference(result_spatial_reference(outSR));
    hand_over(result);
    emit reverse_geocode_complete(result);
    return result;
}

LocatorServiceInfo Local_locator_impl::locatorServiceInfo()
{
    LocatorServiceInfo info;
    if (!locator_)
        return info;
    info.setCandidateFields(field_infos(locator_->candidate_fields()));
    info.setAddressFields(field_infos(locator_->address_fields()));
    info.setIntersectionCandidateFields(field_infos(locator_->intersection_candidate_fields()));
    if (const Geocoding::Field* single_line = locator_->single_line_address_field())
        info.setSingleLineAddressField(locator_field_info(*single_line));
    if (locator_->spatial_reference())
        info.setSpatialReference(spatial_reference_from_engine(locator_->spatial_reference()));
    info.setServiceDescription(QString::fromStdString(locator_->description()));
    return info;
}

} // namespace VexaRuntimeQt
