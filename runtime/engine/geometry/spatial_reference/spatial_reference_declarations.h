#pragma once

// The spatial references and transformations named by interfaces that only
// pass them along, declared once so those headers stay light.
namespace Vexa_runtimecore::Geometry {

class Composite_geographic_transformation;
class Geographic_transformation;
class Projection_transformation;
class Spatial_reference;

} // namespace Vexa_runtimecore::Geometry
