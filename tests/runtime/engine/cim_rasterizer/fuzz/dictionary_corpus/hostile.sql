CREATE TABLE ITEMS(ID TEXT, NAME TEXT, Key TEXT, CATEGORY TEXT, CLASS TEXT, TAGS TEXT, CONTENT TEXT);
CREATE TABLE CLASSES(ID TEXT, NAME TEXT);
CREATE TABLE LabelRules(ID TEXT, Symbol TEXT, Expression TEXT, Placement TEXT);
CREATE TABLE DatabaseVersion(Version TEXT);
INSERT INTO DatabaseVersion VALUES ('x');
INSERT INTO ITEMS VALUES ('1', 'Frame', 'frame', NULL, '7', NULL, replace(hex(zeroblob(200)), '0', '['));
INSERT INTO ITEMS VALUES (NULL, NULL, 'marker', NULL, NULL, NULL, 'not json');
INSERT INTO LabelRules VALUES ('1', '1', '[[[[', '1'), ('2', '1', '[a]', '1'), ('2', '1', '[b]', '1');
