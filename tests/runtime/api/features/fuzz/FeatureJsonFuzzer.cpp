// Fuzz target of the feature readers: the first byte chooses the reader
// (modulo 5: Feature::setJson, Graphic JSON, Field::setJson, the domain
// recogniser, FeatureSet::setJson) and the rest is its text. Nothing may
// throw or crash, and what a reader took writes JSON that reads again.

#include "features/Domain.h"
#include "features/FeatureSet.h"
#include "features/Field.h"
#include "features/Graphic.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace VexaRuntimeQt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    switch (data[0] % 5) {
    case 0: {
        Feature feature;
        feature.setJson(text, SpatialReference(), QStringLiteral("OBJECTID"));
        Feature again;
        again.setJson(feature.toJson());
        if (again.attributeNames() != feature.attributeNames())
            std::abort();
        break;
    }
    case 1: {
        Graphic graphic;
        graphic.setJson(text);
        Graphic again;
        again.setJson(graphic.toJson());
        if (again.attributeNames() != graphic.attributeNames())
            std::abort();
        break;
    }
    case 2: {
        Field field;
        field.setJson(text);
        Field again;
        again.setJson(field.toJson());
        if (again.name() != field.name() || again.fieldType() != field.fieldType())
            std::abort();
        break;
    }
    case 3: {
        std::unique_ptr<Domain> domain(domain_from_json(text, nullptr));
        if (domain) {
            std::unique_ptr<Domain> clone(domain->clone(nullptr));
            if (clone->type() != domain->type() || clone->toJson() != domain->toJson())
                std::abort();
        }
        break;
    }
    default: {
        FeatureSet set;
        set.setJson(text, 50);
        FeatureSet again;
        again.setJson(set.toJson());
        // A feature of no known member is kept but written as {}, which a
        // set skips.
        if (again.features().size() > set.features().size())
            std::abort();
        set.toString();
        set.objectIds();
        break;
    }
    }
    return 0;
}
