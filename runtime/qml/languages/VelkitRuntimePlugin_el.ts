<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <comment>Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.</comment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>PortalItemsView</name>
    <message>
        <source>Type</source>
        <translation>Τύπος</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Κάτοχος</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Δημιουργήθηκε</translation>
    </message>
    <message>
        <source>Last Modified</source>
        <translation>Τελευταία τροποποίηση</translation>
    </message>
</context>
<context>
    <name>PositionDisplayButton</name>
    <message>
        <source>Hide Position</source>
        <translation>Απόκρυψη θέσης</translation>
    </message>
    <message>
        <source>Show Position</source>
        <translation>Εμφάνιση θέσης</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Ανενεργό</translation>
    </message>
    <message>
        <source>On</source>
        <translation>Ενεργό</translation>
    </message>
    <message>
        <source>Autopan</source>
        <translation>Αυτόματη μετακίνηση</translation>
    </message>
    <message>
        <source>Navigation</source>
        <translation>Πλοήγηση</translation>
    </message>
    <message>
        <source>Compass</source>
        <translation>Πυξίδα</translation>
    </message>
</context>
<context>
    <name>ScaleBar</name>
    <message>
        <source>km</source>
        <translation>χλμ.</translation>
    </message>
    <message>
        <source>m</source>
        <translation>μ.</translation>
    </message>
</context>
<context>
    <name>WebMap</name>
    <message>
        <source>Map data © OpenStreetMap contributors, CC BY-SA</source>
        <translation>Δεδομένα χάρτη © συντελεστές του OpenStreetMap, CC BY-SA</translation>
    </message>
    <message>
        <source>The web map is not valid JSON.</source>
        <translation>Ο διαδικτυακός χάρτης δεν είναι έγκυρο JSON.</translation>
    </message>
    <message>
        <source>There was an error!</source>
        <translation>Παρουσιάστηκε σφάλμα!</translation>
    </message>
    <message>
        <source>Basemap is not supported. Using default. </source>
        <translation>Ο χάρτης βάσης δεν υποστηρίζεται. Χρησιμοποιείται ο προεπιλεγμένος. </translation>
    </message>
</context>
</TS>
