.pragma library

// A small survey form for the survey view's tests: a required species, an
// optional note, in three languages.
var kText = '<?xml version="1.0"?>\n' +
'<h:html xmlns="http://www.w3.org/2002/xforms" xmlns:h="http://www.w3.org/1999/xhtml" xmlns:jr="http://openrosa.org/javarosa">\n' +
'  <h:head>\n' +
'    <h:title>Trees</h:title>\n' +
'    <model>\n' +
'      <itext>\n' +
'        <translation default="true()" lang="English (en)"><text id="/trees/species:label"><value>Species</value></text></translation>\n' +
'        <translation lang="Français (fr)"><text id="/trees/species:label"><value>Espèce</value></text></translation>\n' +
'        <translation lang="Deutsch (de)"><text id="/trees/species:label"><value>Art</value></text></translation>\n' +
'      </itext>\n' +
'      <instance>\n' +
'        <trees id="trees">\n' +
'          <species/>\n' +
'          <note>preset</note>\n' +
'        </trees>\n' +
'      </instance>\n' +
'      <bind nodeset="/trees/species" type="string" required="true()"/>\n' +
'      <bind nodeset="/trees/note" type="string"/>\n' +
'    </model>\n' +
'  </h:head>\n' +
'  <h:body>\n' +
'    <input ref="/trees/species"><label ref="jr:itext(\'/trees/species:label\')"/></input>\n' +
'    <input ref="/trees/note"><label>Note</label></input>\n' +
'  </h:body>\n' +
'</h:html>\n';
