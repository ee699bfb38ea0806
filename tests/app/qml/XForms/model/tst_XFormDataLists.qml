import QtQml 2.15
import QtTest 1.15
import Tallyform.TestSupport 1.0
import Terrix.Velkit 1.0

import "../../../../../app/qml/XForms/model"
import "../ListFiles.js" as ListFiles

TestCase {
    name: "XFormDataLists"

    property var folder

    Component {
        id: listsComponent
        XFormDataLists {}
    }

    function makeLists(files, properties) {
        folder = ListFiles.folderWith(files);
        var made = properties || {};
        made.dataFolder = folder;
        var lists = createTemporaryObject(listsComponent, null, made);
        verify(lists);
        return lists;
    }

    function init() {
        TestLog.clear();
    }

    // Rows have no prototype; compare() wants plain objects.
    function plain(value) {
        return JSON.parse(JSON.stringify(value));
    }

    function test_parsing_data() {
        return [
            { tag: "quoted values", text: 'code,label\n"a","Alpha"\n',
              columns: ["code", "label"], data: [{ code: "a", label: "Alpha" }] },
            { tag: "blanks around values and names", text: ' code , label \n a ,  Alpha one  \n',
              columns: ["code", "label"], data: [{ code: "a", label: "Alpha one" }] },
            { tag: "blanks inside quotes kept", text: 'code,label\n" a ", "Alpha "\n',
              columns: ["code", "label"], data: [{ code: " a ", label: "Alpha " }] },
            { tag: "quoted separator", text: 'code,label,n\n"x,y","one, two",3\n',
              columns: ["code", "label", "n"], data: [{ code: "x,y", label: "one, two", n: "3" }] },
            { tag: "doubled quotes", text: 'code,label\na,"say ""hi"""\n',
              columns: ["code", "label"], data: [{ code: "a", label: 'say "hi"' }] },
            { tag: "quote inside an unquoted value", text: 'code,label\nab"cd",e\n',
              columns: ["code", "label"], data: [{ code: 'ab"cd"', label: "e" }] },
            { tag: "line break inside quotes", text: 'code,label\na,"two\nlines"\nb,one\n',
              columns: ["code", "label"], data: [{ code: "a", label: "two\nlines" }, { code: "b", label: "one" }] },
            { tag: "carriage return and line feed", text: 'code,"label"\r\na,"Alpha"\r\nb,Beta\r\n',
              columns: ["code", "label"], data: [{ code: "a", label: "Alpha" }, { code: "b", label: "Beta" }] },
            { tag: "lone carriage returns", text: 'code,label\r"a",Alpha\rb,Beta',
              columns: ["code", "label"], data: [{ code: "a", label: "Alpha" }, { code: "b", label: "Beta" }] },
            { tag: "byte-order mark", text: '\uFEFFcode,label\na,Alpha',
              columns: ["code", "label"], data: [{ code: "a", label: "Alpha" }] },
            { tag: "empty lines skipped", text: 'code,label\n\na,Alpha\n   \r\n\nb,Beta\n\n',
              columns: ["code", "label"], data: [{ code: "a", label: "Alpha" }, { code: "b", label: "Beta" }] },
            { tag: "short and long lines", text: 'code,label,n\na\nb,Beta,2,extra\nc,,\n',
              columns: ["code", "label", "n"],
              data: [{ code: "a" }, { code: "b", label: "Beta", n: "2" }, { code: "c", label: "", n: "" }] },
            { tag: "values stay texts", text: 'n,d\n007,2024-01-02\n',
              columns: ["n", "d"], data: [{ n: "007", d: "2024-01-02" }] },
            { tag: "another separator", text: 'code;label\na;"x;y"\n', separator: ";",
              columns: ["code", "label"], data: [{ code: "a", label: "x;y" }] },
            { tag: "tab separator", text: 'code\tlabel\tn\na\t\t"x\ty"\n', separator: "\t",
              columns: ["code", "label", "n"], data: [{ code: "a", label: "", n: "x\ty" }] },
            { tag: "separator of two characters", text: 'code::label\na::"x::y"::z\n', separator: "::",
              columns: ["code", "label"], data: [{ code: "a", label: "x::y" }] },
            { tag: "text after the closing quote", text: 'code,label\n"a"b ,"c" \n',
              columns: ["code", "label"], data: [{ code: "ab", label: "c" }] },
            { tag: "quote never closed", text: 'code,label\n"a,b\n',
              columns: ["code", "label"], data: [{ code: '"a', label: "b" }] },
            { tag: "empty last value", text: 'code,label\n"a",\n',
              columns: ["code", "label"], data: [{ code: "a", label: "" }] }
        ];
    }

    function test_parsing(data) {
        var properties = data.separator ? { dataSeparator: data.separator } : {};
        var lists = makeLists({ "list.csv": data.text }, properties);
        var list = lists.getList("list");
        verify(list);
        compare(list.columns, data.columns);
        compare(list.data.length, data.data.length);
        for (var i = 0; i < data.data.length; i++) {
            compare(Object.keys(list.data[i]), Object.keys(data.data[i]), "row " + i);
            compare(plain(list.data[i]), data.data[i], "row " + i);
        }
        compare(TestLog.messagesOfType("warning"), []);
    }

    function test_withoutDataRows_data() {
        return [
            { tag: "header only", text: "code,label", columns: ["code", "label"] },
            { tag: "header and line break", text: "code,label\r\n\r\n", columns: ["code", "label"] },
            { tag: "empty file", text: "", columns: [] }
        ];
    }

    function test_withoutDataRows(data) {
        var lists = makeLists({ "empty.csv": data.text });
        var list = lists.getList("empty");
        verify(list);
        compare(list.columns, data.columns);
        compare(list.data, []);
        verify(TestLog.contains("No data rows in: empty.csv"));
    }

    // A quoted field of any length parses, separators and line breaks in it
    // included.
    function test_longQuotedField() {
        var text = "x".repeat(400000) + ",\n\"\"" + "y".repeat(100000);
        var lists = makeLists({ "long.csv": 'code,label\na,"' + text.replace(/"/g, '""') + '"\nb,two\n' });
        var list = lists.getList("long");
        verify(list);
        compare(list.data.length, 2);
        compare(list.data[0].label.length, text.length);
        verify(list.data[0].label === text);
        compare(list.data[1].label, "two");
    }

    // List and column names from the files are plain keys.
    function test_namesArePlainKeys() {
        var lists = makeLists({ "__proto__.csv": "__proto__,constructor,code\np,c,1\n", "constructor.csv": "code\nz\n" });
        var list = lists.getList("__proto__");
        verify(list);
        compare(list.data[0]["__proto__"], "p");
        compare(list.data[0]["constructor"], "c");
        compare(lists.findRow(list, "__proto__", "p").code, "1");
        compare(lists.findRow(list, "constructor", "c").code, "1");
        var other = lists.getList("constructor");
        verify(other !== list);
        compare(other.data[0].code, "z");
        // A row without a column holds nothing under its name.
        compare(other.data[0]["constructor"], undefined);
        compare(other.data[0]["toString"], undefined);
        compare(lists.findRow(other, "toString", "z"), null);
        verify(lists.getList("__proto__") === list);
    }

    function test_readOnceAndKept() {
        var lists = makeLists({ "a.csv": "code\nold\n" });
        var first = lists.getList("a");
        verify(folder.writeTextFile("a.csv", "code\nnew\n"));
        var second = lists.getList("a");
        verify(first === second);
        compare(plain(second.data), [{ code: "old" }]);
        // readList itself always reads the file.
        compare(plain(lists.readList("a").data), [{ code: "new" }]);
    }

    function test_missingListNotCached() {
        var lists = makeLists({});
        var path = folder.filePath("late.csv");
        verify(lists.getList("late") === null);
        verify(lists.getList("late") === null);
        compare(TestLog.count("Itemsets data file not found: " + path), 2);
        verify(!Object.prototype.hasOwnProperty.call(lists.lists, "late"));

        verify(folder.writeTextFile("late.csv", "code\nx\n"));
        compare(plain(lists.getList("late").data), [{ code: "x" }]);
    }

    // A list name names a file inside the data folder only.
    function test_namesOutsideTheFolder_data() {
        return [
            { tag: "parent step", name: "../outside" },
            { tag: "parent step inside", name: "sub/../../outside" },
            { tag: "backslash parent step", name: "..\\outside" },
            { tag: "absolute path", name: "/outside" },
            { tag: "drive letter", name: "C:/outside" },
            { tag: "empty name", name: "" }
        ];
    }

    function test_namesOutsideTheFolder(data) {
        var lists = makeLists({});
        var parentFolder = Velkit.fileFolder(folder.path);
        verify(parentFolder.cdUp());
        verify(parentFolder.writeTextFile("outside.csv", "code\nsecret\n"));
        verify(lists.getList(data.name) === null);
        verify(TestLog.contains("Itemsets data file not found:"));
        compare(Object.keys(lists.lists), []);
    }

    function test_listInSubfolder() {
        var lists = makeLists({});
        verify(folder.makePath("sub"));
        verify(folder.writeTextFile("sub/inner.csv", "code\nin\n"));
        compare(plain(lists.getList("sub/inner").data), [{ code: "in" }]);
    }

    function test_withoutFolder() {
        var lists = createTemporaryObject(listsComponent, null);
        verify(lists.getList("any") === null);
        verify(TestLog.contains("Itemsets data file not found: any.csv"));
    }

    function test_findRowComparesTexts() {
        var lists = makeLists({ "codes.csv": "code,name\n7,Seven\n007,Double-o seven\n7,Again\nx\n" });
        var list = lists.getList("codes");
        compare(lists.findRow(list, "code", "7").name, "Seven");
        compare(lists.findRow(list, "code", "007").name, "Double-o seven");
        verify(lists.findRow(list, "code", "8") === null);
        verify(lists.findRow(list, "name", "x") === null);
        verify(lists.findRow(list, "nosuch", "7") === null);
        // The index is not a member that a reader of the list sees.
        compare(Object.keys(list), ["columns", "data"]);
    }

    function test_columnValue_data() {
        return [
            { tag: "quoted", value: '"a b"', result: "a b" },
            { tag: "blanks around quotes", value: '  " a "  ', result: " a " },
            { tag: "doubled quotes", value: '"x ""y"""', result: 'x "y"' },
            { tag: "plain", value: " plain \r", result: "plain" },
            { tag: "one quote", value: '"', result: '"' }
        ];
    }

    function test_columnValue(data) {
        var lists = createTemporaryObject(listsComponent, null);
        compare(lists.columnValue(data.value), data.result);
    }

    function test_debugTrace() {
        var lists = makeLists({ "t.csv": "a,b\n1,2\n" }, { debug: true });
        lists.getList("t");
        verify(TestLog.contains('t columns: ["a","b"]'));
        verify(TestLog.contains('t rows: 2 [{"a":"1","b":"2"}]'));
    }
}
