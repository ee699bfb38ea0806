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



# The routing service: one network per service, given by the tests.
#
# Under "[/terrix]/server/rest/services/<name>/NAServer/<layer>":
#     ""          the layer's description: "networkDataset" (name, the
#                 "Minutes" and "Meters" cost attributes, the network's
#                 further cost attributes and the "Oneway" restriction), the
#                 defaults and the directions lists
#     /solveClosestFacility  for each incident the facilities within the
#                 cutoff, at most the count, cheapest first (routes with
#                 "FacilityID", "IncidentID", "FacilityRank", "Total_")
#     /solveServiceArea  for each facility and break a polygon made of a
#                 small square around every junction reached within it
#     /solve      a route through the stops in order, by a Dijkstra search
#                 over the network by the impedance (default "Minutes"),
#                 honouring one-way streets while "Oneway" is among the
#                 restrictions: the route feature ("ObjectID" 1, "Name",
#                 "Total_" of the impedance and every accumulated attribute),
#                 the directions (one maneuver per street edge, with
#                 "compressedGeometry"), the stops when asked, messages
# Control end point (never recorded):
#     POST /_server/routeservice {"network": {"service", "nodes": [[id, x,
#                 y], ...], "edges": [{"from", "to", "Minutes", "Meters",
#                 "oneway", "name"}, ...], "costAttributes": [{"name",
#                 "units"}, ...]}} installs a network (each further cost
#                 attribute a value of every edge);
#                 {"switch": {"mode": "error" | "html" | "truncated"}} arms
#                 the next call; {"disarm": true} clears it
#     GET  /_server/routeservice   calls and the parameters last parsed

import heapq  # noqa: E402
import math  # noqa: E402
import re  # noqa: E402
import threading  # noqa: E402

SERVICE_PATH = re.compile(r"^(/terrix)?/server/rest/services/(.+)/NAServer/([^/]+)(/.*)?$")
METERS_PER_MILE = 1609.344


def split_service_path(path):
    """(service name, layer name, operation) or None."""
    match = SERVICE_PATH.match(path)
    if not match:
        return None
    return match.group(2), match.group(3), (match.group(4) or "").strip("/")


def base32(value):
    digits = "0123456789abcdefghijklmnopqrstuv"
    magnitude, text = abs(value), ""
    while True:
        text = digits[magnitude % 32] + text
        magnitude //= 32
        if magnitude == 0:
            break
    return ("-" if value < 0 else "+") + text


def compress_line(points, multiplier=1000000):
    """The plain layout of a compressed geometry."""
    text, x0, y0 = base32(multiplier), 0, 0
    for x, y in points:
        xi, yi = round(x * multiplier), round(y * multiplier)
        text += base32(xi - x0) + base32(yi - y0)
        x0, y0 = xi, yi
    return text


class Network:
    def __init__(self, description):
        self.name = description.get("service", "Routing")
        self.nodes = {int(n[0]): (float(n[1]), float(n[2])) for n in description["nodes"]}
        self.edges = description["edges"]
        self.cost_attributes = description.get("costAttributes", [])
        self.adjacency = {n: [] for n in self.nodes}
        for index, edge in enumerate(self.edges):
            self.adjacency[edge["from"]].append((edge["to"], index))
            self.adjacency[edge["to"]].append((edge["from"], index))

    def nearest(self, x, y):
        return min(self.nodes, key=lambda n: (self.nodes[n][0] - x) ** 2 + (self.nodes[n][1] - y) ** 2)

    def shortest(self, source, target, cost, one_way):
        """The edge indexes of the cheapest path, or None."""
        best = {source: 0.0}
        previous = {}
        queue = [(0.0, source)]
        while queue:
            distance, node = heapq.heappop(queue)
            if node == target:
                break
            if distance > best.get(node, math.inf):
                continue
            for neighbour, index in self.adjacency[node]:
                edge = self.edges[index]
                if one_way and edge.get("oneway") and edge["from"] != node:
                    continue
                candidate = distance + float(edge[cost])
                if candidate < best.get(neighbour, math.inf):
                    best[neighbour] = candidate
                    previous[neighbour] = (node, index)
                    heapq.heappush(queue, (candidate, neighbour))
        if target not in best:
            return None
        path, node = [], target
        while node != source:
            node, index = previous[node]
            path.append((node, index))
        path.reverse()
        return path


class RouteServices:
    def __init__(self):
        self.lock = threading.Lock()
        self.networks = {}
        self.switch = None
        self.calls = {}
        self.last_parameters = None

    def control(self, command):
        with self.lock:
            if "network" in command:
                network = Network(command["network"])
                self.networks[network.name] = network
            if "switch" in command:
                self.switch = command["switch"]
            if command.get("disarm"):
                self.switch = None

    def summary(self):
        with self.lock:
            return {"calls": dict(self.calls), "parameters": self.last_parameters}

    def description(self, network):
        return {
            "layerName": "Route", "layerType": "vexaNAServerRouteLayer",
            "networkDataset": {"name": network.name, "networkAttributes": [
                {"name": "Minutes", "usageType": "vexaNAUTCost", "units": "vexaNAUMinutes",
                 "parameterNames": []},
                {"name": "Meters", "usageType": "vexaNAUTCost", "units": "vexaNAUMeters", "parameterNames": []}] + [
                {"name": a["name"], "usageType": "vexaNAUTCost", "units": a["units"], "parameterNames": []}
                for a in network.cost_attributes] + [
                {"name": "Oneway", "usageType": "vexaNAUTRestriction",
                 "restrictionUsageParameterName": "Restriction Usage", "parameterNames": ["Restriction Usage"]}]},
            "attributeParameterValues": [
                {"attributeName": "Oneway", "parameterName": "Restriction Usage", "value": "Prohibited"}],
            "impedance": "Minutes", "restrictions": ["Oneway"], "accumulateAttributeNames": [],
            "directionsTimeAttribute": "Minutes", "directionsLanguage": "en", "defaultLanguage": "en",
            "directionsLengthUnits": "vexaNAUMiles", "directionsOutputType": "vexaDOTStandard",
            "directionsSupportedLanguages": ["en", "de"], "directionsStyleNames": ["NA Desktop"],
            "restrictUTurns": "vexaNFSBAllowBacktrack", "useHierarchy": False,
            "outputLineType": "vexaNAOutputLineTrueShape", "returnDirections": True, "returnRoutes": True,
            "returnStops": False, "findBestSequence": False, "preserveFirstStop": True, "preserveLastStop": True,
            "useTimeWindows": False, "ignoreInvalidLocations": True,
        }

    def stop_points(self, value):
        if value is None:
            raise ParameterError("stops are required")
        if value["kind"] == "layer":
            raise ParameterError("the stand-in has no stop layers")
        return [(p[0], p[1]) for p in value["points"]]

    def solve(self, network, parameters):
        stops = self.stop_points(parameters.get("stops"))
        if len(stops) < 2:
            return {"error": {"code": 400, "message": "Unable to complete operation.",
                              "details": ["Insufficient number of stops"]}}
        impedance = parameters.get("impedanceAttributeName", "Minutes")
        one_way = "Oneway" in parameters.get("restrictionAttributeNames", ["Oneway"])
        totals = [impedance] + [a for a in parameters.get("accumulateAttributeNames", []) if a != impedance]
        nodes = [network.nearest(x, y) for x, y in stops]
        edges, features = [], []
        for a, b in zip(nodes, nodes[1:]):
            path = network.shortest(a, b, impedance, one_way)
            if path is None:
                return {"error": {"code": 400, "message": "Unable to complete operation.",
                                  "details": ["No path was found between the stops"]}}
            edges.extend(path)
        sums = {name: sum(float(network.edges[i][name]) for _, i in edges) for name in totals}
        line = [network.nodes[nodes[0]]]
        directions = []
        node = nodes[0]
        for start, index in edges:
            edge = network.edges[index]
            end = edge["to"] if edge["from"] == start else edge["from"]
            segment = [network.nodes[start], network.nodes[end]]
            line.append(network.nodes[end])
            directions.append({"attributes": {
                "length": float(edge["Meters"]) / METERS_PER_MILE, "time": float(edge["Minutes"]),
                "text": "Go along %s" % edge.get("name", ""), "ETA": 0,
                "maneuverType": "vexaDMTStraight" if directions else "vexaDMTDepart"},
                "compressedGeometry": compress_line(segment),
                "strings": [{"string": edge.get("name", ""), "stringType": "vexaDSTStreetName"}]})
            node = end
        xs, ys = [p[0] for p in line], [p[1] for p in line]
        sr = {"wkid": 4326}
        attributes = {"ObjectID": 1, "Name": "Route"}
        attributes.update({"Total_" + name: value for name, value in sums.items()})
        reply = {
            "directions": [{"routeId": 1, "routeName": "Route",
                            "summary": {"totalLength": sums.get("Meters", 0.0) / METERS_PER_MILE,
                                        "totalTime": sums.get("Minutes", 0.0),
                                        "totalDriveTime": sums.get("Minutes", 0.0),
                                        "envelope": {"xmin": min(xs), "ymin": min(ys), "xmax": max(xs),
                                                     "ymax": max(ys), "spatialReference": sr}},
                            "features": directions}],
            "routes": {"geometryType": "vexaGeometryPolyline", "spatialReference": sr,
                       "features": [{"attributes": attributes, "geometry": {"paths": [line]}}]},
            "messages": [{"type": 50, "description": "Solved %d stops" % len(stops)}],
        }
        if parameters.get("returnStops"):
            reply["stops"] = {"geometryType": "vexaGeometryPoint", "spatialReference": sr, "features": [
                {"attributes": {"ObjectID": i + 1, "Sequence": i + 1}, "geometry": {"x": x, "y": y}}
                for i, (x, y) in enumerate(stops)]}
        return reply

    def costs_from(self, network, source, cost, one_way, reverse=False):
        """Cheapest cost from the junction to every reachable one (to it when
        `reverse`), with the edge paths."""
        best = {source: 0.0}
        previous = {}
        queue = [(0.0, source)]
        while queue:
            distance, node = heapq.heappop(queue)
            if distance > best.get(node, math.inf):
                continue
            for neighbour, index in network.adjacency[node]:
                edge = network.edges[index]
                if one_way and edge.get("oneway"):
                    allowed_from = edge["to"] if reverse else edge["from"]
                    if allowed_from != node:
                        continue
                candidate = distance + float(edge[cost])
                if candidate < best.get(neighbour, math.inf):
                    best[neighbour] = candidate
                    previous[neighbour] = (node, index)
                    heapq.heappush(queue, (candidate, neighbour))
        return best, previous

    def solve_closest_facility(self, network, parameters):
        facilities = self.stop_points(parameters.get("facilities"))
        incidents = self.stop_points(parameters.get("incidents"))
        impedance = parameters.get("impedanceAttributeName", "Minutes")
        one_way = "Oneway" in parameters.get("restrictionAttributeNames", ["Oneway"])
        cutoff = parameters.get("defaultCutoff", math.inf)
        count = parameters.get("defaultTargetFacilityCount", 1)
        to_facility = parameters.get("travelDirection", "vexaNATravelDirectionToFacility") != \
            "vexaNATravelDirectionFromFacility"
        facility_nodes = [network.nearest(x, y) for x, y in facilities]
        routes = []
        for incident_index, (x, y) in enumerate(incidents):
            start = network.nearest(x, y)
            best, previous = self.costs_from(network, start, impedance, one_way, reverse=not to_facility)
            reachable = [(best[node], i) for i, node in enumerate(facility_nodes)
                         if node in best and best[node] <= cutoff]
            reachable.sort()
            for rank, (cost, facility_index) in enumerate(reachable[:count]):
                node, path = facility_nodes[facility_index], []
                while node != start:
                    node, index = previous[node]
                    path.append(index)
                attributes = {"ObjectID": len(routes) + 1, "FacilityID": facility_index + 1,
                              "IncidentID": incident_index + 1, "FacilityRank": rank + 1}
                for name in [impedance] + parameters.get("accumulateAttributeNames", []):
                    attributes["Total_" + name] = sum(float(network.edges[i][name]) for i in path)
                routes.append({"attributes": attributes,
                               "geometry": {"paths": [[network.nodes[start], network.nodes[facility_nodes[facility_index]]]]}})
        sr = {"wkid": 4326}
        return {"routes": {"geometryType": "vexaGeometryPolyline", "spatialReference": sr, "features": routes},
                "messages": [{"type": 50, "description": "Solved %d incidents" % len(incidents)}]}

    def solve_service_area(self, network, parameters):
        facilities = self.stop_points(parameters.get("facilities"))
        impedance = parameters.get("impedanceAttributeName", "Minutes")
        one_way = "Oneway" in parameters.get("restrictionAttributeNames", ["Oneway"])
        breaks = sorted(parameters.get("defaultBreaks", [5.0]))
        from_facility = parameters.get("travelDirection", "vexaNATravelDirectionFromFacility") != \
            "vexaNATravelDirectionToFacility"
        polygons = []
        half = 0.0005
        for facility_index, (x, y) in enumerate(facilities):
            best, _ = self.costs_from(network, network.nearest(x, y), impedance, one_way, reverse=not from_facility)
            low = 0.0
            for high in breaks:
                # A small square around every junction reached within the
                # break: the break polygon as its rings.
                rings = []
                for node, cost in sorted(best.items()):
                    if cost <= high:
                        nx_, ny_ = network.nodes[node]
                        rings.append([[nx_ - half, ny_ - half], [nx_ - half, ny_ + half], [nx_ + half, ny_ + half],
                                      [nx_ + half, ny_ - half], [nx_ - half, ny_ - half]])
                polygons.append({"attributes": {"ObjectID": len(polygons) + 1, "FacilityID": facility_index + 1,
                                                "FromBreak": low, "ToBreak": high},
                                 "geometry": {"rings": rings}})
                low = high
        sr = {"wkid": 4326}
        reply = {"saPolygons": {"geometryType": "vexaGeometryPolygon", "spatialReference": sr, "features": polygons},
                 "messages": []}
        if parameters.get("returnFacilities"):
            reply["facilities"] = {"geometryType": "vexaGeometryPoint", "spatialReference": sr, "features": [
                {"attributes": {"ObjectID": i + 1}, "geometry": {"x": x, "y": y}} for i, (x, y) in enumerate(facilities)]}
        return reply

    def respond(self, handler, name, layer, operation, form):
        """False when the connection is to be dropped."""
        with self.lock:
            key = operation or "description"
            self.calls[key] = self.calls.get(key, 0) + 1
            switch, self.switch = self.switch, None
            network = self.networks.get(name)
        if switch:
            mode = switch.get("mode")
            if mode == "html":
                handler.send_body(200, b"<html><body>Busy</body></html>", "text/html")
                return True
            if mode == "truncated":
                handler.send_body(200, b'{"routes": {"features": [', "application/json")
                return True
            handler.send_json(200, {"error": {"code": 400, "message": "Unable to complete operation.",
                                              "details": ["a", "b"]}})
            return True
        if network is None:
            handler.send_json(200, {"error": {"code": 404, "message": "Service not found", "details": []}})
            return True
        if operation == "":
            handler.send_json(200, self.description(network))
            return True
        try:
            parameters = parse_solve_parameters({k: v for k, v in form.items() if k not in ("f", "token")})
            with self.lock:
                self.last_parameters = parameters
            if operation == "solve":
                handler.send_json(200, self.solve(network, parameters))
            elif operation == "solveClosestFacility":
                handler.send_json(200, self.solve_closest_facility(network, parameters))
            elif operation == "solveServiceArea":
                handler.send_json(200, self.solve_service_area(network, parameters))
            else:
                handler.send_json(200, {"error": {"code": 400, "message": "Unsupported operation", "details": []}})
        except (ParameterError, ValueError, KeyError) as failure:
            handler.send_json(200, {"error": {"code": 400, "message": "Invalid parameters",
                                              "details": [str(failure)]}})
        return True


if __name__ == "__main__":
    with open(sys.argv[1], encoding="utf-8") as cases:
        queries = json.load(cases)
    json.dump([parse_query(q) for q in queries], sys.stdout)
