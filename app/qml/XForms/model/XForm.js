.pragma library
.import "XFormNodes.js" as Nodes
.import "XFormTypes.js" as Types
.import "XFormDates.js" as Dates
.import "XFormCoordinates.js" as Coordinates
.import "XFormProperties.js" as Properties

// The helper names the form engine has always called as XFormJS.<name>, each
// taken from the module of its concern: XFormNodes.js (the Form JSON),
// XFormTypes.js (values, types and placeholders), XFormDates.js,
// XFormCoordinates.js and XFormProperties.js (device and user properties).
// New code may import the module it needs directly.

var attribute = Nodes.attribute;
var nodeName = Nodes.nodeName;
var nodeIndex = Nodes.nodeIndex;
var childNode = Nodes.childNode;
var childElements = Nodes.childElements;
var hasChildElements = Nodes.hasChildElements;

var endsWith = Types.endsWith;
var replaceAll = Types.replaceAll;
var clone = Types.clone;
var isNullOrUndefined = Types.isNullOrUndefined;
var isEmpty = Types.isEmpty;
var trueTexts = Types.trueTexts;
var toBoolean = Types.toBoolean;
var toNumber = Types.toNumber;
var inRange = Types.inRange;
var toBindingType = Types.toBindingType;
var fieldTypes = Types.fieldTypes;
var geometryTypes = Types.geometryTypes;
var vexaFieldType = Types.vexaFieldType;
var vexaGeometryType = Types.vexaGeometryType;
var zGeometryFieldTypes = Types.zGeometryFieldTypes;
var mGeometryFieldTypes = Types.mGeometryFieldTypes;
var geometryTypeHasZ = Types.geometryTypeHasZ;
var geometryTypeHasM = Types.geometryTypeHasM;
var geometryDimension = Types.geometryDimension;
var replacePlaceholders = Types.replacePlaceholders;

var millisecondsPerDay = Dates.millisecondsPerDay;
var weekNumber = Dates.weekNumber;
var parseDate = Dates.parseDate;
var kLocaleLongFormat = Dates.kLocaleLongFormat;
var kLocaleShortFormat = Dates.kLocaleShortFormat;
var isValidDate = Dates.isValidDate;
var pad = Dates.pad;
var formatDate = Dates.formatDate;
var formatTime = Dates.formatTime;

var options = Coordinates.options;
var formatLatitude = Coordinates.formatLatitude;
var formatLongitude = Coordinates.formatLongitude;
var formatCoordinate = Coordinates.formatCoordinate;
var hemisphere = Coordinates.hemisphere;
var dd = Coordinates.dd;
var sexagesimal = Coordinates.sexagesimal;
var dm = Coordinates.dm;
var dmm = Coordinates.dmm;
var dms = Coordinates.dms;
var parseCoordinate = Coordinates.parseCoordinate;
var parsePoly = Coordinates.parsePoly;
var firstCoordinateValue = Coordinates.firstCoordinateValue;
var toCoordinateString = Coordinates.toCoordinateString;

var systemProperty = Properties.systemProperty;
var deviceProperty = Properties.deviceProperty;
var userProperty = Properties.userProperty;
