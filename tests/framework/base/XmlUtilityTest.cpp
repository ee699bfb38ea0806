#include "base/XmlUtility.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJSEngine>

namespace {

// The conversion as a script sees it: JSON.stringify keeps key order, turns a
// null into null and drops an undefined, so shape faults show in the text.
QString scriptJson(const QVariantMap& map)
{
    QJSEngine engine;
    QJSValue stringify = engine.evaluate(QStringLiteral("(function(v) { return JSON.stringify(v); })"));
    return stringify.call({ engine.toScriptValue(map) }).toString();
}

// The conversion made as script objects, as QML gets it.
QString directScriptJson(const QString& xml, const QVariantMap& options)
{
    QJSEngine engine;
    QJSValue stringify = engine.evaluate(QStringLiteral("(function(v) { return JSON.stringify(v); })"));
    return stringify.call({ XmlUtility::toScriptValue(engine, xml, options) }).toString();
}

QVariantMap options(const char* json)
{
    QJSEngine engine;
    return engine.evaluate(QStringLiteral("(%1)").arg(QLatin1String(json))).toVariant().toMap();
}

TEST(XmlUtility, WorkedFormExample)
{
    const QString xml = QString::fromUtf8(R"x(<h:html xmlns:h='urn:example:xhtml'>
  <h:head>
    <h:title>Trees</h:title>
    <model>
      <bind nodeset='/trees/species' type='string' required='true()'/>
      <bind nodeset='/trees/height' type='decimal'/>
    </model>
  </h:head>
  <h:body>
    <!-- questions -->
    <input ref='/trees/species'><label>Species</label></input>
    <input ref='/trees/height'><label>Height</label><hint>metres</hint></input>
    <note><![CDATA[a < b]]></note>
    <group/>
  </h:body>
</h:html>)x");

    const QString expected = QString::fromUtf8(
        R"x({"#nodes":["head","body"],"@xmlns:h":"urn:example:xhtml",)x"
        R"x("body":{"#comment":" questions ","#nodes":["#comment","input[0]","input[1]","note","group"],"group":null,)x"
        R"x("input":[{"#nodes":["label"],"@ref":"/trees/species","label":"Species"},)x"
        R"x({"#nodes":["label","hint"],"@ref":"/trees/height","hint":"metres","label":"Height"}],"note":"a < b"},)x"
        R"x("head":{"#nodes":["title","model"],"model":{"#nodes":["bind[0]","bind[1]"],)x"
        R"x("bind":[{"@nodeset":"/trees/species","@required":"true()","@type":"string"},)x"
        R"x({"@nodeset":"/trees/height","@type":"decimal"}]},"title":"Trees"}})x");

    const QVariantMap result = XmlUtility::toVariantMap(xml);
    EXPECT_EQ(scriptJson(result), expected);

    // The same object under the root's name, shortened or not.
    const QVariantMap wrapped = XmlUtility::toVariantMap(xml, options("{rootProperty: true}"));
    EXPECT_EQ(scriptJson(wrapped), QStringLiteral("{\"html\":") + expected + QLatin1Char('}'));

    const QVariantMap preserved
        = XmlUtility::toVariantMap(xml, options("{rootProperty: true, preserveNamespaces: true}"));
    ASSERT_EQ(preserved.keys(), QStringList { QStringLiteral("h:html") });
    const QVariantMap html = preserved.value(QStringLiteral("h:html")).toMap();
    EXPECT_EQ(html.value(QStringLiteral("#nodes")).toStringList(),
        (QStringList { QStringLiteral("h:head"), QStringLiteral("h:body") }));
    EXPECT_EQ(html.value(QStringLiteral("h:head")).toMap().value(QStringLiteral("h:title")).toString(),
        QStringLiteral("Trees"));
}

struct ShapeCase
{
    const char* name;
    const char* xml;
    const char* options;
    const char* expected;
};

void PrintTo(const ShapeCase& c, std::ostream* out)
{
    *out << c.name;
}

class XmlUtilityShape : public ::testing::TestWithParam<ShapeCase>
{
};

TEST_P(XmlUtilityShape, Converts)
{
    const ShapeCase& c = GetParam();
    const QVariantMap result = XmlUtility::toVariantMap(QString::fromUtf8(c.xml), options(c.options));
    EXPECT_EQ(scriptJson(result), QString::fromUtf8(c.expected)) << c.name;
    EXPECT_EQ(directScriptJson(QString::fromUtf8(c.xml), options(c.options)), QString::fromUtf8(c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(EdgeCases, XmlUtilityShape,
    ::testing::Values(ShapeCase { "text-only root is no map", "<a>hi</a>", "{}", "{}" },
        ShapeCase { "text-only root under its name", "<a>hi</a>", "{rootProperty: true}", R"x({"a":"hi"})x" },
        ShapeCase { "empty root under its name", "<a/>", "{rootProperty: 1}", R"x({"a":null})x" },
        ShapeCase { "empty and blank elements are null", "<r><e/><b>  \n\t </b><x a=''/></r>", "{}",
            R"x({"#nodes":["e","b","x"],"b":null,"e":null,"x":{"@a":""}})x" },
        ShapeCase {
            "white space between elements is no text", "<r>\n  <x>1</x>\n</r>", "{}", R"x({"#nodes":["x"],"x":"1"})x" },
        ShapeCase { "text keeps its surrounding white space", "<r a='1'>  padded\n</r>", "{}",
            R"x({"#text":"  padded\n","@a":"1"})x" },
        ShapeCase { "mixed content keeps the last text", "<r><label>one <b>bold</b> two</label></r>", "{}",
            R"x({"#nodes":["label"],"label":{"#nodes":["b"],"#text":" two","b":"bold"}})x" },
        ShapeCase { "blank text after a child does not replace text", "<r>lead<b/>  </r>", "{}",
            R"x({"#nodes":["b"],"#text":"lead","b":null})x" },
        ShapeCase {
            "CDATA after text replaces it", "<r><n>x<![CDATA[y]]></n></r>", "{}", R"x({"#nodes":["n"],"n":"y"})x" },
        ShapeCase { "entities are expanded", "<r><t>a &amp; b &lt; &#67;&#x44;</t></r>", "{}",
            R"x({"#nodes":["t"],"t":"a & b < CD"})x" },
        ShapeCase { "one comment is text", "<r><c><!--x--></c></r>", "{}",
            R"x({"#nodes":["c"],"c":{"#comment":"x","#nodes":["#comment"]}})x" },
        ShapeCase { "two comments are a list", "<r><!--a--><x/><!--b--></r>", "{}",
            R"x({"#comment":["a","b"],"#nodes":["#comment[0]","x","#comment[1]"],"x":null})x" },
        ShapeCase { "only repeated names are indexed", "<r><i>1</i><j/><i>2</i><i>3</i></r>", "{}",
            R"x({"#nodes":["i[0]","j","i[1]","i[2]"],"i":["1","2","3"],"j":null})x" },
        ShapeCase { "positions count per parent", "<r><a><i/><i>x</i></a><b><i/><i/><i>y</i></b></r>", "{}",
            R"x({"#nodes":["a","b"],"a":{"#nodes":["i[0]","i[1]"],"i":[null,"x"]},)x"
            R"x("b":{"#nodes":["i[0]","i[1]","i[2]"],"i":[null,null,"y"]}})x" },
        ShapeCase { "no child-name lists", "<r><i/><i/><j><k/></j></r>", "{nodesProperty: ''}",
            R"x({"i":[null,null],"j":{"k":null}})x" },
        ShapeCase { "custom index format", "<r><item>a</item><item>b</item><one/></r>", "{indexFormat: '_%1'}",
            R"x({"#nodes":["item_0","item_1","one"],"item":["a","b"],"one":null})x" },
        ShapeCase { "an index format with the position twice, positions past 9",
            "<r><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/><i/></r>", "{indexFormat: '(%1/%1)'}",
            R"x({"#nodes":["i(0/0)","i(1/1)","i(2/2)","i(3/3)","i(4/4)","i(5/5)","i(6/6)","i(7/7)","i(8/8)",)x"
            R"x("i(9/9)","i(10/10)"],"i":[null,null,null,null,null,null,null,null,null,null,null]})x" },
        ShapeCase { "an index format without the position", "<r><i/><i/></r>", "{indexFormat: '*'}",
            R"x({"#nodes":["i*","i*"],"i":[null,null]})x" },
        ShapeCase { "attribute prefixes stay, element prefixes go",
            "<h:r xmlns:h='u' xmlns:jr='v'><h:g jr:count='3'/><undeclared:x/></h:r>", "{}",
            R"x({"#nodes":["g","x"],"@xmlns:h":"u","@xmlns:jr":"v","g":{"@jr:count":"3"},"x":null})x" },
        ShapeCase { "element prefixes kept on request", "<h:r xmlns:h='u'><h:g jr:count='3'/></h:r>",
            "{preserveNamespaces: true}", R"x({"#nodes":["h:g"],"@xmlns:h":"u","h:g":{"@jr:count":"3"}})x" },
        ShapeCase { "numeric-looking values stay texts", "<r n='3' b='true' f='1.50'><v>007</v></r>", "{}",
            R"x({"#nodes":["v"],"@b":"true","@f":"1.50","@n":"3","v":"007"})x" },
        ShapeCase { "custom keys, a child replaces an attribute of its name", "<r a='attr'><a>child</a>t<!--c--></r>",
            "{attributePrefix: '', textProperty: '_t', commentProperty: '_c', nodesProperty: 'order'}",
            R"x({"_c":"c","_t":"t","a":"child","order":["a","_c"]})x" },
        ShapeCase { "processing instructions are left out", "<?xml version='1.0'?><?top x?><r><?pi data?><x/></r>",
            "{}", R"x({"#nodes":["x"],"x":null})x" },
        ShapeCase { "a DOCTYPE without entities is fine", "<!DOCTYPE r><r a='1'/>", "{}", R"x({"@a":"1"})x" },
        ShapeCase { "non-ASCII names and values", "<r é='ü'><ñ>日本</ñ></r>", "{}",
            R"x({"#nodes":["ñ"],"@é":"ü","ñ":"日本"})x" }));

TEST(XmlUtility, UnhandledNodeIsLogged)
{
    LogCapture log;
    XmlUtility::toVariantMap(QStringLiteral("<r><?target data?><x/></r>"));
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_EQ(log.entries().first().category, QStringLiteral("Terrix.Velkit.Utility"));
    EXPECT_TRUE(log.contains(QStringLiteral("Unhandled node \"target\""))) << log.text().toStdString();
}

TEST(XmlUtility, MalformedTextGivesEmptyMapAndPosition)
{
    const char* malformed[] = { "", "<a>", "<a></b>", "<a/><b/>", "text", "<a x='1' x='2'/>",
        // names with an empty or a second prefix, and declarations a form never has
        "<r><:b/></r>", "<r><b:/></r>", "<r><a:b:c/></r>", "<r><b :x='1'/></r>", "<r><b x:y:z='1'/></r>",
        "<?xml version='1.1'?><r/>", "<?xml version='1.0' encoding='no-such-encoding'?><r/>" };
    for (const char* xml : malformed) {
        LogCapture log;
        EXPECT_TRUE(XmlUtility::toVariantMap(QString::fromUtf8(xml)).isEmpty()) << xml;
        ASSERT_EQ(log.entries().size(), 1) << xml;
        EXPECT_EQ(log.entries().first().type, QtDebugMsg);
        EXPECT_TRUE(log.contains(QStringLiteral("Line:")) && log.contains(QStringLiteral("Column:"))) << xml;
    }

    LogCapture log;
    XmlUtility::toVariantMap(QStringLiteral("<a>\n<b></a>"));
    EXPECT_TRUE(log.contains(QStringLiteral("Line: 2"))) << log.text().toStdString();
}

QString nested(int depth)
{
    QString xml;
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("<e>");
    xml += QStringLiteral("x");
    for (int i = 0; i < depth; ++i)
        xml += QStringLiteral("</e>");
    return xml;
}

TEST(XmlUtility, NestingDepthIsCapped)
{
    // The deepest accepted document still converts completely.
    QVariantMap deepest = XmlUtility::toVariantMap(nested(XmlUtility::kMaxDepth));
    int levels = 1;
    QVariant value = deepest;
    while (value.userType() == QMetaType::QVariantMap) {
        value = value.toMap().value(QStringLiteral("e"));
        ++levels;
    }
    EXPECT_EQ(levels, XmlUtility::kMaxDepth);
    EXPECT_EQ(value.toString(), QStringLiteral("x"));

    for (int depth : { XmlUtility::kMaxDepth + 1, 10000 }) {
        LogCapture log;
        EXPECT_TRUE(XmlUtility::toVariantMap(nested(depth)).isEmpty()) << depth;
        EXPECT_TRUE(log.contains(QStringLiteral("Refused: \"Elements nested deeper than 256"))) << depth;
        EXPECT_EQ(log.entries().first().type, QtWarningMsg);
    }
}

QString billionLaughs()
{
    QString xml = QStringLiteral("<?xml version='1.0'?>\n<!DOCTYPE lolz [\n <!ENTITY lol 'lol'>\n");
    for (int i = 1; i <= 9; ++i) {
        xml += QStringLiteral(" <!ENTITY lol%1 '").arg(i);
        const QString previous = i == 1 ? QStringLiteral("&lol;") : QStringLiteral("&lol%1;").arg(i - 1);
        xml += previous.repeated(10) + QStringLiteral("'>\n");
    }
    return xml + QStringLiteral("]>\n<lolz><a>&lol9;</a></lolz>");
}

struct RefusedCase
{
    const char* name;
    QString xml;
    const char* reason;
};

TEST(XmlUtility, HostileDocumentsAreRefused)
{
    const RefusedCase cases[] = {
        { "billion laughs", billionLaughs(), "Entity declarations are not accepted" },
        { "one internal entity", QStringLiteral("<!DOCTYPE r [<!ENTITY e 'v'>]><r><a>&e;</a></r>"),
            "Entity declarations are not accepted" },
        { "parameter entity", QStringLiteral("<!DOCTYPE r [<!ENTITY % p SYSTEM 'http://127.0.0.1:9/p'>]><r><a/></r>"),
            "Entity declarations are not accepted" },
        { "external entity", QStringLiteral("<!DOCTYPE r [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><r><a>&e;</a></r>"),
            "Entity declarations are not accepted" },
        { "external subset", QStringLiteral("<!DOCTYPE r SYSTEM 'file:///etc/x.dtd'><r><a>&x;</a></r>"),
            "External DTD is not loaded: file:///etc/x.dtd" },
        { "public subset", QStringLiteral("<!DOCTYPE r PUBLIC '-//X//EN' 'x.dtd'><r><a/></r>"),
            "External DTD is not loaded" },
    };
    for (const RefusedCase& c : cases) {
        LogCapture log;
        EXPECT_TRUE(XmlUtility::toVariantMap(c.xml).isEmpty()) << c.name;
        ASSERT_EQ(log.entries().size(), 1) << c.name;
        EXPECT_EQ(log.entries().first().type, QtWarningMsg) << c.name;
        EXPECT_TRUE(log.contains(QLatin1String(c.reason))) << c.name << ": " << log.text().toStdString();
    }
}

TEST(XmlUtility, DtdAttributeDefaultsAddNothing)
{
    LogCapture log;
    const QVariantMap result = XmlUtility::toVariantMap(QStringLiteral(
        "<!DOCTYPE r [<!ATTLIST r xmlns CDATA #FIXED 'urn:x'><!ATTLIST b relevant CDATA 'false()' n CDATA #IMPLIED>]>"
        "<r><b n='1'/><b relevant='true()'/></r>"));
    ASSERT_EQ(log.entries().size(), 1) << log.text().toStdString();
    EXPECT_EQ(log.entries().first().type, QtWarningMsg);
    EXPECT_TRUE(log.contains(QStringLiteral("Ignored 2 attribute defaults declared in the DTD")))
        << log.text().toStdString();
    EXPECT_EQ(
        scriptJson(result), QStringLiteral(R"x({"#nodes":["b[0]","b[1]"],"b":[{"@n":"1"},{"@relevant":"true()"}]})x"));
}

TEST(XmlUtility, LongDocumentsConvertWhole)
{
    // Long enough to be read in many pieces; after an odd-length lead-in every
    // other piece boundary falls inside a character outside the BMP.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8C\xB2").repeated(100000);
    const QString text = QStringLiteral("x") + emoji;
    const QVariantMap result = XmlUtility::toVariantMap(QStringLiteral("<r><t>%1</t><u a='%1'/></r>").arg(text));
    EXPECT_EQ(result.value(QStringLiteral("t")).toString(), text);
    EXPECT_EQ(result.value(QStringLiteral("u")).toMap().value(QStringLiteral("@a")).toString(), text);

    // A fault far into the text is still placed exactly.
    QString broken = QStringLiteral("<r>\n") + QStringLiteral("<x>1</x>\n").repeated(50000) + QStringLiteral("<y></r>");
    LogCapture log;
    EXPECT_TRUE(XmlUtility::toVariantMap(broken).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Line: 50002"))) << log.text().toStdString();
}

// A script string may hold surrogates without their partners; the parser is
// handed what QString::toUtf8 makes of them, one '?' each, wherever a piece of
// the text ends.
TEST(XmlUtility, UnpairedSurrogatesReadAsToUtf8WritesThem)
{
    const QChar high(char16_t(0xD83C));
    const QChar low(char16_t(0xDF32));
    const QString pair = QString(high) + low;
    const QString texts[] = { QString(high), QString(low), QString(high) + QLatin1Char('a'), QString(low) + high,
        QString(high) + high + low, pair + low, QString(high).repeated(3) + QStringLiteral("z"),
        // Near and across the 16 KiB pieces the text is parsed in.
        QStringLiteral("x").repeated(16381) + high + QStringLiteral("y") + pair,
        QStringLiteral("x").repeated(16380) + pair + low + QStringLiteral("x").repeated(20000) + high };
    for (const QString& text : texts) {
        const QString xml = QStringLiteral("<r><t a='%1'>%1</t></r>").arg(text);
        const QString expected = QString::fromUtf8(text.toUtf8());
        const QVariantMap t = XmlUtility::toVariantMap(xml).value(QStringLiteral("t")).toMap();
        EXPECT_EQ(t.value(QStringLiteral("#text")).toString(), expected) << text.size();
        EXPECT_EQ(t.value(QStringLiteral("@a")).toString(), expected) << text.size();
    }
}

TEST(XmlUtility, ManyAttributesOfOneElementConvert)
{
    // Duplicate checks pair by pair would take minutes here.
    constexpr int count = 100000;
    QString xml = QStringLiteral("<r><e");
    xml.reserve(count * 16);
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral(" a%1='%1'").arg(i);
    xml += QStringLiteral("/></r>");

    const QVariantMap e = XmlUtility::toVariantMap(xml).value(QStringLiteral("e")).toMap();
    ASSERT_EQ(e.size(), count);
    EXPECT_EQ(e.value(QStringLiteral("@a0")).toString(), QStringLiteral("0"));
    EXPECT_EQ(e.value(QStringLiteral("@a99999")).toString(), QStringLiteral("99999"));

    // A repeated one among them is still found.
    xml.insert(xml.size() - int(qstrlen("/></r>")), QStringLiteral(" a5='again'"));
    LogCapture log;
    EXPECT_TRUE(XmlUtility::toVariantMap(xml).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("duplicate attribute"))) << log.text().toStdString();
}

// Both ways to a script object give the same JSON text for every form the
// tests and the fuzz corpus hold, with each option that changes the shape.
TEST(XmlUtility, ScriptValueEqualsTheMapInScript)
{
    QStringList files;
    for (const char* dir : { "tests/app", "tests/framework/base/fuzz/corpus" }) {
        QDirIterator it(QStringLiteral(TALLYFORM_SOURCE_DIR "/") + QLatin1String(dir), { QStringLiteral("*.xml") },
            QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(it.next());
    }
    ASSERT_GE(files.size(), 15);

    const char* optionSets[] = { "{}", "{rootProperty: true}", "{preserveNamespaces: true, nodesProperty: ''}",
        "{attributePrefix: '', textProperty: 'label', commentProperty: 'value', indexFormat: '.%1.'}",
        // Keys that read as array indices are no named members of an object.
        "{textProperty: '0', commentProperty: '1', nodesProperty: '4294967294'}" };
    QJSEngine engine;
    QJSValue stringify = engine.evaluate(QStringLiteral("(function(v) { return JSON.stringify(v); })"));
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString xml = QString::fromUtf8(file.readAll());
        for (const char* set : optionSets) {
            const QVariantMap parsed = options(set);
            const QString viaMap
                = stringify.call({ engine.toScriptValue(XmlUtility::toVariantMap(xml, parsed)) }).toString();
            const QString direct = stringify.call({ XmlUtility::toScriptValue(engine, xml, parsed) }).toString();
            EXPECT_EQ(direct, viaMap) << path.toStdString() << " " << set;
        }
    }
}

} // namespace
