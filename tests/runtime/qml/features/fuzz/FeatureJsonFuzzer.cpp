// Fuzz target of the feature JSON paths: any text, read as a map, is
// assigned to a FeatureSet, turned into a public graphic by rtGraphic and
// assigned to a standalone Graphic. Nothing may crash or throw; a graphic
// made from a map belongs to the parent it was given, and what each holds
// reads back.

#include "core/QmlJsonUtility.h"
#include "features/QmlFeatureSet.h"
#include "features/QmlField.h"
#include "features/QmlGraphic.h"

#include "features/Graphic.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return true;
    }();
    Q_UNUSED(quiet)
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const QVariantMap map = QmlJsonUtility::toVariantMap(text);

    QmlFeatureSet set;
    set.setJson(map);
    set.rtFeatureSet()->setJson(text);
    set.objectIds();
    set.geometryTypeString();
    QQmlListProperty<QmlField> fields = set.fields();
    for (int i = 0, count = fields.count(&fields); i <= count && i < 64; ++i)
        std::unique_ptr<QmlField>(fields.at(&fields, i))->fieldTypeString();
    QQmlListProperty<QmlGraphic> graphics = set.graphics();
    for (int i = 0, count = graphics.count(&graphics); i < count && i < 64; ++i) {
        if (QmlGraphic* graphic = graphics.at(&graphics, i))
            graphic->json();
    }

    QObject parent;
    VexaRuntimeQt::Graphic* graphic = QmlGraphic::rtGraphic(map, &parent);
    if (graphic && graphic->parent() != &parent)
        std::abort();
    QmlGraphic standalone;
    standalone.setJson(map);
    standalone.json();
    standalone.drawOrder();
    return 0;
}
