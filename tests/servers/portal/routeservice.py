"""Stand-in routing service for portalserver.py: the parameter parsing.

A routing service's "/solve", "/solveClosestFacility" and "/solveServiceArea"
take form or query items; this module reads them the way such a service
does, so the tests can check what the runtime's encoders send:

    parse_solve_parameters(items)   items: {key: text} as urllib.parse gives
                                    them; returns {key: value} with
      - stops, facilities, incidents, barriers, polylineBarriers,
        polygonBarriers as an input description:
          {"kind": "features", "hasZ", "url", "doNotLocate",
           "points": [[x, y(, z)], ...], "attributes": [{...}, ...]}
          {"kind": "layer", "layerName", "where", "doNotLocate",
           "geometry", "spatialRel"}
          {"kind": "compressed", "points": [[x, y(, z)], ...]}
        (a JSON object text is features or a layer by its "type", any other
        text the compressed "x,y[,z];..." form, the empty text no points);
      - the "true"/"false" items as booleans, the lists
        (restrictionAttributeNames, accumulateAttributeNames, defaultBreaks,
        excludeSourcesFromPolygons) split at ",", the numbers as numbers,
        attributeParameterValues as its array, every other item as its text.

Run as a program it reads a JSON array of query strings from the file named
by its argument and prints the JSON array of their parsed items.
"""

import json
import sys
import urllib.parse

INPUT_KEYS = ("stops", "facilities", "incidents", "barriers", "polylineBarriers", "polygonBarriers")
FLAG_KEYS = ("returnDirections", "returnRoutes", "returnStops", "ignoreInvalidLocations", "findBestSequence",
             "preserveFirstStop", "preserveLastStop", "useTimeWindows", "returnCFRoutes", "returnFacilities",
             "returnIncidents", "returnBarriers", "returnPolylineBarriers", "returnPolygonBarriers", "returnZ",
             "useHierarchy", "mergeSimilarPolygonRanges", "overlapLines", "overlapPolygons",
             "splitLinesAtBreaks", "splitPolygonsAtBreaks", "trimOuterPolygon")
LIST_KEYS = ("restrictionAttributeNames", "accumulateAttributeNames", "excludeSourcesFromPolygons")
INTEGER_KEYS = ("outSR", "startTime", "timeOfDay", "defaultTargetFacilityCount")
NUMBER_KEYS = ("defaultCutoff", "outputGeometryPrecision", "trimPolygonDistance")


class ParameterError(ValueError):
    """A parameter a routing service would refuse (answered as error 400)."""


def parse_points(text):
    points = []
    for pair in text.split(";") if text else []:
        try:
            points.append([float(v) for v in pair.split(",")])
        except ValueError:
            raise ParameterError("invalid coordinates: %r" % pair)
        if len(points[-1]) not in (2, 3):
            raise ParameterError("invalid coordinates: %r" % pair)
    return points


def parse_input(text):
    if not text.lstrip().startswith("{"):
        return {"kind": "compressed", "points": parse_points(text)}
    try:
        value = json.loads(text)
    except ValueError:
        raise ParameterError("invalid JSON input")
    kind = value.get("type")
    if kind == "layer":
        return {"kind": "layer", "layerName": value.get("layerName", ""), "where": value.get("where", ""),
                "doNotLocate": bool(value.get("doNotLocateOnRestrictedElements", False)),
                "geometry": value.get("geometry"), "spatialRel": value.get("spatialRel")}
    if kind == "features":
        points, attributes = [], []
        for feature in value.get("features", []):
            geometry = feature.get("geometry") or {}
            point = [geometry.get("x"), geometry.get("y")]
            if "z" in geometry:
                point.append(geometry["z"])
            points.append(point)
            attributes.append(feature.get("attributes", {}))
        return {"kind": "features", "hasZ": bool(value.get("hasZ", False)), "url": value.get("url", ""),
                "doNotLocate": bool(value.get("doNotLocateOnRestrictedElements", False)),
                "points": points, "attributes": attributes}
    raise ParameterError("unknown input type %r" % kind)


def parse_flag(text):
    if text not in ("true", "false"):
        raise ParameterError("not a boolean: %r" % text)
    return text == "true"


def parse_solve_parameters(items):
    parsed = {}
    for key, text in items.items():
        if key in INPUT_KEYS:
            parsed[key] = parse_input(text)
        elif key in FLAG_KEYS:
            parsed[key] = parse_flag(text)
        elif key in LIST_KEYS:
            parsed[key] = text.split(",") if text else []
        elif key == "defaultBreaks":
            parsed[key] = [float(v) for v in text.split(",")] if text else []
        elif key in INTEGER_KEYS:
            parsed[key] = int(text)
        elif key in NUMBER_KEYS:
            parsed[key] = float(text)
        elif key == "attributeParameterValues":
            parsed[key] = json.loads(text)
        else:
            parsed[key] = text
    return parsed


def parse_query(query):
    items = urllib.parse.parse_qs(query, keep_blank_values=True, strict_parsing=False)
    repeated = [k for k, v in items.items() if len(v) != 1]
    if repeated:
        raise ParameterError("repeated items: %s" % ", ".join(repeated))
    return parse_solve_parameters({k: v[0] for k, v in items.items()})


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as cases:
        queries = json.load(cases)
    json.dump([parse_query(q) for q in queries], sys.stdout)
