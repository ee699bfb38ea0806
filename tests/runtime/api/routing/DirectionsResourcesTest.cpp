// The directions documents compiled into the library: every file of the
// engine's folder, found where the language choice names it.

#include "routing/routing_resources.h"
#include "vocabulary/directions_lists.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>

using namespace VexaRuntimeQt;

// Compares the compiled-in directions documents with the source folder byte for byte, then takes
// the other way round, from the style and language lists to a resource that must open and parse as
// a JSON object. Registration comes first, because the resource paths are opened right after it.
// The last checks cover how a requested language is matched to a listed one.
TEST(DirectionsResourcesTest, EveryDocumentOfTheFolderIsCompiledIn)
{
    register_routing_resources();
    register_routing_resources(); // once is enough, twice is harmless
    const QString source = QStringLiteral(TF_ROUTING_NA_DIR);
    int files = 0;
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path below the folder is kept, so a file x/y.json has to appear as
        // :/routing/res/na/x/y.json.
        const QString resource = QStringLiteral(":/routing/res/na/") + QDir(source).relativeFilePath(path);
        QFile compiled(resource);
        ASSERT_TRUE(compiled.open(QIODevice::ReadOnly)) << qPrintable(resource);
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(compiled.readAll(), original.readAll()) << qPrintable(resource);
        ++files;
    }
    // Without this count a wrong or empty folder would skip the loop and pass.
    EXPECT_EQ(files, 51); // 17 languages in three styles

    for (const QString& style : directions_style_names()) {
        for (const QString& language : directions_languages()) {
            QFile document(directions_language_resource(style, language));
            ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << qPrintable(style) << " " << qPrintable(language);
            EXPECT_TRUE(QJsonDocument::fromJson(document.readAll()).isObject());
        }
    }
    // Letter case is ignored and the listed spelling returned; a region without its own entry
    // falls back to its language, and an unknown language gives an empty string.
    EXPECT_EQ(match_directions_language("PT-br"), "pt-BR");
    EXPECT_EQ(match_directions_language("en-GB"), "en");
    EXPECT_EQ(match_directions_language("zz"), "");
    // A style name containing a space must also lead to an existing resource.
    EXPECT_TRUE(QFile::exists(directions_language_resource("na campus", "de")));
}
