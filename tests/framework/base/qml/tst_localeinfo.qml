import QtQuick 2.15
import QtTest 1.15
import Terrix.Velkit 1.0

TestCase {
    name: "LocaleInfo"

    LocaleInfo { id: defaultLocale }
    LocaleInfo { id: locale }

    function test_defaultLocale() {
        compare(defaultLocale.name, Qt.locale().name)
    }

    function test_nameDrivesEveryProperty_data() {
        return [
            { tag: "pt_BR", name: "pt_BR", vexaName: "pt-BR", languageCode: "pt", countryCode: "BR" },
            { tag: "de_AT", name: "de_AT", vexaName: "de", languageCode: "de", countryCode: "AT" },
            { tag: "zh_SG", name: "zh_SG", vexaName: "en", languageCode: "zh", countryCode: "SG" },
            { tag: "C", name: "C", vexaName: "en", languageCode: "C", countryCode: "" }
        ]
    }

    function test_nameDrivesEveryProperty(data) {
        locale.name = data.name
        compare(locale.vexaName, data.vexaName)
        compare(locale.languageCode, data.languageCode)
        compare(locale.countryCode, data.countryCode)
    }

    function test_matchingLocaleNames() {
        compare(locale.matchingLocaleNames("German", "Austria"), ["de_AT"])
        verify(locale.matchingLocaleNames().indexOf("en_US") >= 0)
    }
}
