/*
 * Forwards the public layer calls to a Layer_impl, which holds the state, and passes its creation
 * and progress signals on. The pointer can be null from the start or become null when the
 * implementation is destroyed, so the methods test it on each call and fall back to fixed values.
 * Construction takes ownership of the implementation through Qt parenting, and destruction takes
 * the layer out of its map before that child goes.
 */
#include "map/Layer.h"

#include "map/LayerType.h"
#include "map/Layer_impl.h"
#include "map/Map.h"

namespace VexaRuntimeQt {

Layer::Layer(Layer_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    if (m_impl == nullptr)
        return;
    // Reparenting takes the implementation away from any earlier wrapper, whose destruction then
    // no longer deletes it.
    m_impl->setParent(this);
    // Once each, however many wrappers were made over the implementation.
    disconnect(m_impl, &Layer_impl::layer_create_complete, this, &Layer::layerCreateComplete);
    disconnect(m_impl, &Layer_impl::layer_create_error, this, &Layer::layerCreateError);
    disconnect(m_impl, &Layer_impl::layer_progress, this, &Layer::layerProgress);
    connect(m_impl, &Layer_impl::layer_create_complete, this, &Layer::layerCreateComplete);
    connect(m_impl, &Layer_impl::layer_create_error, this, &Layer::layerCreateError);
    connect(m_impl, &Layer_impl::layer_progress, this, &Layer::layerProgress);
    // The newest wrapper owns the implementation: an older one over it must
    // not reach it once that owner has deleted it.
    connect(m_impl, &QObject::destroyed, this, [this] { m_impl = nullptr; });
}

// The implementation is still alive here, as Qt deletes children only in the QObject destructor.
// The derived part of the layer is already gone, so virtual calls that removeLayer makes on it
// reach Layer's versions.
Layer::~Layer()
{
    if (m_impl == nullptr)
        return;
    if (Map* map = m_impl->map())
        map->removeLayer(this);
}

// Reads the implementation's spatial_reference(), whereas spatialReference() reads
// current_spatial_reference(); the two need not agree.
SpatialReference Layer::defaultSpatialReference() const
{
    return m_impl != nullptr ? m_impl->spatial_reference() : SpatialReference();
}

LayerLegendInfoCollection Layer::legend() const
{
    return m_impl != nullptr ? m_impl->legend_infos() : LayerLegendInfoCollection();
}

double Layer::maxScale() const
{
    return m_impl != nullptr ? m_impl->max_scale() : 0.0;
}

void Layer::setMaxScale(const double& scale)
{
    if (m_impl != nullptr)
        m_impl->set_max_scale(scale);
}

double Layer::minScale() const
{
    return m_impl != nullptr ? m_impl->min_scale() : 0.0;
}

void Layer::setMinScale(const double& scale)
{
    if (m_impl != nullptr)
        m_impl->set_min_scale(scale);
}

double Layer::resolution() const
{
    return m_impl != nullptr ? m_impl->map_resolution() : -1.0;
}

QString Layer::url() const
{
    return m_impl != nullptr ? m_impl->url() : QString();
}

// Passes straight on without looking at the status, unlike the overload that takes credentials.
void Layer::initialize()
{
    if (m_impl != nullptr)
        m_impl->initialize();
}

QImage Layer::image() const
{
    return m_impl != nullptr ? m_impl->image() : QImage();
}

void Layer::setImage(const QImage& image)
{
    if (m_impl != nullptr)
        m_impl->set_image(image);
}

// An initialised layer ignores the call, new credentials included. Otherwise the credentials are
// set before initialisation starts, so that it can use them. It calls the implementation directly,
// so a subclass's override of initialize() is not run.
void Layer::initialize(UserCredentials* credentials)
{
    if (m_impl == nullptr || m_impl->status() == LayerStatusInitialized)
        return;
    m_impl->set_status(LayerStatusUninitialized);
    m_impl->set_credentials(credentials);
    m_impl->initialize();
}

// In any other status the credentials are dropped without notice; the caller can compare
// credentials() afterwards.
void Layer::setCredentials(UserCredentials* credentials)
{
    if (m_impl == nullptr)
        return;
    const int current = m_impl->status();
    if (current == LayerStatusUninitialized || current == LayerStatusErrored)
        m_impl->set_credentials(credentials);
}

UserCredentials* Layer::credentials() const
{
    return m_impl != nullptr ? m_impl->credentials() : nullptr;
}

// Without implementation the layer reports uninitialised, yet both initialize() calls do nothing,
// so waiting for a status change would not end.
int Layer::status() const
{
    return m_impl != nullptr ? m_impl->status() : LayerStatusUninitialized;
}

bool Layer::isInitialized() const
{
    return m_impl != nullptr && m_impl->is_initialized();
}

int Layer::layerType() const
{
    return m_impl != nullptr ? m_impl->layer_type() : LayerTypeNoType;
}

int Layer::layerId() const
{
    return m_impl != nullptr ? m_impl->layer_id() : -1;
}

QString Layer::name() const
{
    return m_impl != nullptr ? m_impl->name() : QString();
}

void Layer::setName(const QString& name)
{
    if (m_impl != nullptr)
        m_impl->set_name(name);
}

QString Layer::description() const
{
    return m_impl != nullptr ? m_impl->description() : QString();
}

void Layer::setDescription(const QString& description)
{
    if (m_impl != nullptr)
        m_impl->set_description(description);
}

QString Layer::copyrightText() const
{
    return m_impl != nullptr ? m_impl->copyright_text() : QString();
}

void Layer::setCopyrightText(const QString& text)
{
    if (m_impl != nullptr)
        m_impl->set_copyright_text(text);
}

QString Layer::serviceDescription() const
{
    return m_impl != nullptr ? m_impl->service_description() : QString();
}

void Layer::setServiceDescription(const QString& description)
{
    if (m_impl != nullptr)
        m_impl->set_service_description(description);
}

// Falls back to 1.0, fully opaque, although isVisible() falls back to false.
double Layer::opacity() const
{
    return m_impl != nullptr ? m_impl->opacity() : 1.0;
}

void Layer::setOpacity(double opacity)
{
    if (m_impl != nullptr)
        m_impl->set_opacity(opacity);
}

bool Layer::isVisible() const
{
    return m_impl != nullptr && m_impl->is_visible();
}

void Layer::setVisible(bool visible)
{
    if (m_impl != nullptr)
        m_impl->set_visible(visible);
}

QList<double> Layer::resolutions() const
{
    return m_impl != nullptr ? m_impl->resolutions() : QList<double>();
}

// This is the map's view, not the area of the layer's data, so it changes as the map moves.
// Outside a map it is a default Envelope; fullExtent() and initialExtent() need no map.
Envelope Layer::extent() const
{
    if (m_impl == nullptr || m_impl->map() == nullptr)
        return Envelope();
    return m_impl->map()->extent();
}

Envelope Layer::fullExtent() const
{
    return m_impl != nullptr ? m_impl->full_extent() : Envelope();
}

void Layer::setFullExtent(const Envelope& extent)
{
    if (m_impl != nullptr)
        m_impl->set_full_extent(extent);
}

Envelope Layer::initialExtent() const
{
    return m_impl != nullptr ? m_impl->initial_extent() : Envelope();
}

void Layer::setInitialExtent(const Envelope& extent)
{
    if (m_impl != nullptr)
        m_impl->set_initial_extent(extent);
}

SpatialReference Layer::spatialReference() const
{
    return m_impl != nullptr ? m_impl->current_spatial_reference() : SpatialReference();
}

void Layer::setDefaultSpatialReference(const SpatialReference& spatialReference)
{
    if (m_impl != nullptr)
        m_impl->set_default_spatial_reference(spatialReference);
}

Map* Layer::map() const
{
    return m_impl != nullptr ? m_impl->map() : nullptr;
}

// Does not measure anything: real progress arrives through the layerProgress signal, and the
// return value only tells whether there is an implementation.
int Layer::progress() const
{
    return m_impl != nullptr ? 0 : -1;
}

// The layer keeps ownership. The pointer must not be held past the layer's life, and null is a
// possible answer.
Layer_impl* Layer::implementation() const
{
    return m_impl;
}

} // namespace VexaRuntimeQt
