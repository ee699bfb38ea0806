#include "routing/QmlRouteTaskParameters.h"

#include "core/variant_integers.h"
#include "routing/QmlNAFeatures.h"

#include "routing/NAFeatures.h"
#include "routing/RouteTaskParameters.h"
#include "routing/network_analysis_enumerations.h"

QmlRouteTaskParameters::QmlRouteTaskParameters(QObject* parent)
    : QmlNATaskParameters(parent)
{ }

QmlRouteTaskParameters::~QmlRouteTaskParameters() = default;

VexaRuntimeQt::NATaskParameters* QmlRouteTaskParameters::naTaskParameters()
{
    return routeTaskParameters();
}

const VexaRuntimeQt::NATaskParameters* QmlRouteTaskParameters::naTaskParameters() const
{
    return routeTaskParameters();
}

void QmlRouteTaskParameters::emitAllChanged()
{
    QmlNATaskParameters::emitAllChanged();
    emit returnDirectionsChanged();
    emit returnRoutesChanged();
    emit returnStopsChanged();
    emit stopsChanged();
    emit ignoreInvalidLocationsChanged();
    emit findBestSequenceChanged();
    emit preserveFirstStopChanged();
    emit preserveLastStopChanged();
    emit useTimeWindowsChanged();
    emit startTimeChanged();
    emit directionsLanguageChanged();
    emit directionsStyleNameChanged();
    emit directionsLengthUnitChanged();
    emit directionsTimeAttributeNameChanged();
}

void QmlRouteTaskParameters::applyValue(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("returnDirections"))
        return setReturnDirections(value.toBool());
    if (name == QLatin1String("returnRoutes"))
        return setReturnRoutes(value.toBool());
    if (name == QLatin1String("returnStops"))
        return setReturnStops(value.toBool());
    if (name == QLatin1String("ignoreInvalidLocations"))
        return setIgnoreInvalidLocations(value.toBool());
    if (name == QLatin1String("findBestSequence"))
        return setFindBestSequence(value.toBool());
    if (name == QLatin1String("preserveFirstStop"))
        return setPreserveFirstStop(value.toBool());
    if (name == QLatin1String("preserveLastStop"))
        return setPreserveLastStop(value.toBool());
    if (name == QLatin1String("useTimeWindows"))
        return setUseTimeWindows(value.toBool());
    if (name == QLatin1String("startTime"))
        return setStartTime(value.toDateTime());
    if (name == QLatin1String("directionsLanguage"))
        return setDirectionsLanguage(value.toString());
    if (name == QLatin1String("directionsStyleName"))
        return setDirectionsStyleName(value.toString());
    if (name == QLatin1String("directionsLengthUnit"))
        return setDirectionsLengthUnit(
            static_cast<QmlEnums::DirectionsLengthUnit>(VexaRuntimeQt::variant_to_int32(value)));
    if (name == QLatin1String("directionsTimeAttributeName"))
        return setDirectionsTimeAttributeName(value.toString());
    if (name == QLatin1String("stops"))
        return writeStops(pendingFeaturesOf(value));
    QmlNATaskParameters::applyValue(name, value);
}

bool QmlRouteTaskParameters::returnDirections() const
{
    if (!direct())
        return pendingOr<bool>("returnDirections", false);
    return routeTaskParameters()->returnDirections();
}

void QmlRouteTaskParameters::setReturnDirections(bool value)
{
    if (!defer("returnDirections", value))
        routeTaskParameters()->setReturnDirections(value);
    emit returnDirectionsChanged();
}

bool QmlRouteTaskParameters::returnRoutes() const
{
    if (!direct())
        return pendingOr<bool>("returnRoutes", true);
    return routeTaskParameters()->returnRoutes();
}

void QmlRouteTaskParameters::setReturnRoutes(bool value)
{
    if (!defer("returnRoutes", value))
        routeTaskParameters()->setReturnRoutes(value);
    emit returnRoutesChanged();
}

bool QmlRouteTaskParameters::returnStops() const
{
    if (!direct())
        return pendingOr<bool>("returnStops", false);
    return routeTaskParameters()->returnStops();
}

void QmlRouteTaskParameters::setReturnStops(bool value)
{
    if (!defer("returnStops", value))
        routeTaskParameters()->setReturnStops(value);
    emit returnStopsChanged();
}

bool QmlRouteTaskParameters::ignoreInvalidLocations() const
{
    if (!direct())
        return pendingOr<bool>("ignoreInvalidLocations", true);
    return routeTaskParameters()->ignoreInvalidLocations();
}

void QmlRouteTaskParameters::setIgnoreInvalidLocations(bool value)
{
    if (!defer("ignoreInvalidLocations", value))
        routeTaskParameters()->setIgnoreInvalidLocations(value);
    emit ignoreInvalidLocationsChanged();
}

bool QmlRouteTaskParameters::findBestSequence() const
{
    if (!direct())
        return pendingOr<bool>("findBestSequence", false);
    return routeTaskParameters()->findBestSequence();
}

void QmlRouteTaskParameters::setFindBestSequence(bool value)
{
    if (!defer("findBestSequence", value))
        routeTaskParameters()->setFindBestSequence(value);
    emit findBestSequenceChanged();
}

bool QmlRouteTaskParameters::preserveFirstStop() const
{
    if (!direct())
        return pendingOr<bool>("preserveFirstStop", false);
    return routeTaskParameters()->preserveFirstStop();
}

void QmlRouteTaskParameters::setPreserveFirstStop(bool value)
{
    if (!defer("preserveFirstStop", value))
        routeTaskParameters()->setPreserveFirstStop(value);
    emit preserveFirstStopChanged();
}

bool QmlRouteTaskParameters::preserveLastStop() const
{
    if (!direct())
        return pendingOr<bool>("preserveLastStop", false);
    return routeTaskParameters()->preserveLastStop();
}

void QmlRouteTaskParameters::setPreserveLastStop(bool value)
{
    if (!defer("preserveLastStop", value))
        routeTaskParameters()->setPreserveLastStop(value);
    emit preserveLastStopChanged();
}

bool QmlRouteTaskParameters::useTimeWindows() const
{
    if (!direct())
        return pendingOr<bool>("useTimeWindows", false);
    return routeTaskParameters()->useTimeWindows();
}

void QmlRouteTaskParameters::setUseTimeWindows(bool value)
{
    if (!defer("useTimeWindows", value))
        routeTaskParameters()->setUseTimeWindows(value);
    emit useTimeWindowsChanged();
}

QDateTime QmlRouteTaskParameters::startTime() const
{
    if (!direct())
        return pendingOr<QDateTime>("startTime", QDateTime());
    return routeTaskParameters()->startTime();
}

void QmlRouteTaskParameters::setStartTime(const QDateTime& value)
{
    if (!defer("startTime", value))
        routeTaskParameters()->setStartTime(value);
    emit startTimeChanged();
}

QString QmlRouteTaskParameters::directionsLanguage() const
{
    if (!direct())
        return pendingOr<QString>("directionsLanguage", QString());
    return routeTaskParameters()->directionsLanguage();
}

void QmlRouteTaskParameters::setDirectionsLanguage(const QString& value)
{
    if (!defer("directionsLanguage", value))
        routeTaskParameters()->setDirectionsLanguage(value);
    emit directionsLanguageChanged();
}

QString QmlRouteTaskParameters::directionsStyleName() const
{
    if (!direct())
        return pendingOr<QString>("directionsStyleName", QString());
    return routeTaskParameters()->directionsStyleName();
}

void QmlRouteTaskParameters::setDirectionsStyleName(const QString& value)
{
    if (!defer("directionsStyleName", value))
        routeTaskParameters()->setDirectionsStyleName(value);
    emit directionsStyleNameChanged();
}

QmlEnums::DirectionsLengthUnit QmlRouteTaskParameters::directionsLengthUnit() const
{
    if (!direct())
        return static_cast<QmlEnums::DirectionsLengthUnit>(pendingOr<int>("directionsLengthUnit", 1));
    return static_cast<QmlEnums::DirectionsLengthUnit>(routeTaskParameters()->directionsLengthUnit());
}

void QmlRouteTaskParameters::setDirectionsLengthUnit(QmlEnums::DirectionsLengthUnit value)
{
    if (!defer("directionsLengthUnit", int(value)))
        routeTaskParameters()->setDirectionsLengthUnit(static_cast<VexaRuntimeQt::DirectionsLengthUnit>(value));
    emit directionsLengthUnitChanged();
}

QString QmlRouteTaskParameters::directionsTimeAttributeName() const
{
    if (!direct())
        return pendingOr<QString>("directionsTimeAttributeName", QString());
    return routeTaskParameters()->directionsTimeAttributeName();
}

void QmlRouteTaskParameters::setDirectionsTimeAttributeName(const QString& value)
{
    if (!defer("directionsTimeAttributeName", value))
        routeTaskParameters()->setDirectionsTimeAttributeName(value);
    emit directionsTimeAttributeNameChanged();
}

QmlNAFeatures* QmlRouteTaskParameters::stops() const
{
    if (!direct())
        return QmlNAFeatures::wrap(pendingFeatures("stops"));
    return QmlNAFeatures::wrap(routeTaskParameters()->stops());
}

void QmlRouteTaskParameters::setStops(QmlNAFeatures* value)
{
    writeStops(featuresOf(value, "stops"));
}

void QmlRouteTaskParameters::writeStops(VexaRuntimeQt::NAFeatures* features)
{
    writeFeatures(
        "stops", features, [this](VexaRuntimeQt::NAFeatures* value) { routeTaskParameters()->setStops(value); },
        [this] { emit stopsChanged(); });
}

QString QmlRouteTaskParameters::directionsLengthUnitString() const
{
    return VexaRuntimeQt::to_rest_string(static_cast<VexaRuntimeQt::DirectionsLengthUnit>(directionsLengthUnit()));
}
