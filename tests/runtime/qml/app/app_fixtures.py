#!/usr/bin/env python3
"""Writes the map application's description, its fixtures and the oracle.

    app_fixtures.py FIXTURE_MAKER OUTDIR

OUTDIR/description.json is a 6 x 6 grid of streets around 100 m blocks and
three parcels inside blocks; qml_app_fixtures (FIXTURE_MAKER) makes the
fixtures from it into OUTDIR, and OUTDIR/oracle.json holds what the test
compares with: the streets' geometry, the parcels' inner points and colours,
networkx's Dijkstra lengths of the routes between the test's stops, and
addresses with the points a street-address locator interpolates for them.
A stop lies on a street at a fraction of its length; the route between two
stops runs along the graph of the description's streets in metres.
"""

import json
import math
import os
import subprocess
import sys

import networkx

SIZE = 6
BLOCK = 100.0
ORIGIN = (1000.0, 1000.0)
ROWS = ["Alder", "Birch", "Cedar", "Dogwood", "Elm", "Fir"]
COLUMNS = ["Maple", "Nutmeg", "Olive", "Pine", "Quince", "Rowan"]
# The columns' street types: the addresses the test types name all but the
# third's, so the locator is asked for each of the types beyond the usual
# Street and Avenue.
COLUMN_TYPES = ["Parkway", "Court", "Avenue", "Place", "Way", "Terrace"]
USES = {"residential": [230, 200, 120], "commercial": [200, 80, 160], "park": [60, 160, 60]}
# Blocks (column, row) of the parcels, inset 20 m from their streets.
PARCEL_BLOCKS = [(1, 1, "residential"), (3, 2, "commercial"), (2, 4, "park")]
# The view: the grid with half a block around it in the 512-pixel window.
VIEW_PIXELS = 512
EXTENT = [ORIGIN[0] - BLOCK / 2, ORIGIN[1] - BLOCK / 2,
          ORIGIN[0] + (SIZE - 0.5) * BLOCK, ORIGIN[1] + (SIZE - 0.5) * BLOCK]
# The route cases: (street id, fraction) of each stop, moved to the nearest
# whole pixel of the view (snapped): a click lands on whole pixels, so the
# stop the application makes is exactly the oracle's.
# The first runs along one avenue: its shortest path is unique.
# The third turns at a corner, its path unique too.
ROUTES = [[(36, 0.3), (39, 0.6)], [(3, 0.4), (44, 0.7)], [(1, 0.5), (31, 0.5)]]
# A street east of the grid that meets none of it: no route reaches it.
ISLAND = ((ORIGIN[0] + 8 * BLOCK, ORIGIN[1] + 2.5 * BLOCK), (ORIGIN[0] + 9 * BLOCK, ORIGIN[1] + 2.5 * BLOCK))


def node_id(column, row):
    return row * SIZE + column + 1


def description():
    nodes = [{"id": node_id(c, r), "x": ORIGIN[0] + c * BLOCK, "y": ORIGIN[1] + r * BLOCK}
             for r in range(SIZE) for c in range(SIZE)]
    streets = []
    for r in range(SIZE):
        for c in range(SIZE - 1):
            streets.append((node_id(c, r), node_id(c + 1, r), ROWS[r] + " Street", c))
    for c in range(SIZE):
        for r in range(SIZE - 1):
            streets.append((node_id(c, r), node_id(c, r + 1), COLUMNS[c] + " " + COLUMN_TYPES[c], r))
    street_list = [{"id": i + 1, "from": a, "to": b, "name": name,
                    "left": [100 * k + 1, 100 * k + 99], "right": [100 * k + 2, 100 * k + 98]}
                   for i, (a, b, name, k) in enumerate(streets)]
    island = [SIZE * SIZE + 1, SIZE * SIZE + 2]
    nodes += [{"id": n, "x": x, "y": y} for n, (x, y) in zip(island, ISLAND)]
    street_list.append({"id": len(street_list) + 1, "from": island[0], "to": island[1], "name": "Island Road",
                        "left": [1, 99], "right": [2, 98]})
    parcels = []
    for i, (c, r, use) in enumerate(PARCEL_BLOCKS):
        x0, y0 = ORIGIN[0] + c * BLOCK + 20, ORIGIN[1] + r * BLOCK + 20
        x1, y1 = x0 + BLOCK - 40, y0 + BLOCK - 40
        parcels.append({"id": i + 1, "use": use, "ring": [[x0, y0], [x1, y0], [x1, y1], [x0, y1], [x0, y0]]})
    return {"spatialReference": 3857, "tiles": {"levels": 6, "color": [210, 210, 200]},
            "nodes": nodes, "streets": street_list, "parcels": parcels, "uses": USES}


def route_length(desc, stops):
    """Dijkstra over the streets, each stop a node splitting its street."""
    at = {n["id"]: (n["x"], n["y"]) for n in desc["nodes"]}
    streets = {s["id"]: s for s in desc["streets"]}
    graph = networkx.Graph()
    split = {}
    for index, (street, fraction) in enumerate(stops):
        split.setdefault(street, []).append((fraction, "stop%d" % index))
    for s in desc["streets"]:
        a, b = at[s["from"]], at[s["to"]]
        if s["name"] == "Island Road":
            continue
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        points = [(0.0, s["from"])] + sorted(split.get(s["id"], [])) + [(1.0, s["to"])]
        for (f0, n0), (f1, n1) in zip(points, points[1:]):
            graph.add_edge(n0, n1, weight=(f1 - f0) * length)
    total = 0.0
    path = set()
    names = []
    unique = True
    for index in range(len(stops) - 1):
        start, end = "stop%d" % index, "stop%d" % (index + 1)
        total += networkx.dijkstra_path_length(graph, start, end)
        unique = unique and len(list(networkx.all_shortest_paths(graph, start, end, weight="weight"))) == 1
        nodes = networkx.dijkstra_path(graph, start, end)
        for n0, n1 in zip(nodes, nodes[1:]):
            street = street_of(streets.values(), split, n0, n1)
            # Streets run whole (from node to node), whose middle is drawn.
            if {n0, n1} == {street["from"], street["to"]}:
                path.add(street["id"])
            if not names or names[-1] != street["name"]:
                names.append(street["name"])
    return total, sorted(path), names, unique


def street_of(streets, split, n0, n1):
    """The street a step between two nodes of the graph runs along: its
    ends, or a stop splitting it."""
    for s in streets:
        ends = {s["from"], s["to"]} | {stop for _, stop in split.get(s["id"], [])}
        if {n0, n1} <= ends:
            return s
    raise ValueError("no street joins %s and %s" % (n0, n1))


def snapped(desc, street, fraction):
    """The fraction along the street nearest to it whose point is a whole
    pixel of the view (the streets run along pixel columns or rows)."""
    at = {n["id"]: (n["x"], n["y"]) for n in desc["nodes"]}
    s = next(s for s in desc["streets"] if s["id"] == street)
    a, b = at[s["from"]], at[s["to"]]
    resolution = (EXTENT[2] - EXTENT[0]) / VIEW_PIXELS
    if a[0] == b[0]:
        pixel = round((EXTENT[3] - (a[1] + fraction * (b[1] - a[1]))) / resolution)
        return (EXTENT[3] - pixel * resolution - a[1]) / (b[1] - a[1])
    pixel = round((a[0] + fraction * (b[0] - a[0]) - EXTENT[0]) / resolution)
    return (EXTENT[0] + pixel * resolution - a[0]) / (b[0] - a[0])


# Metres from a street's centre line at which the locator places a house, to
# the left of the street's direction for the left range, else to the right.
HOUSE_SIDE_OFFSET = 5.0


def addresses(desc):
    """Ten addresses on distinct streets, the odd ones of a street's left
    range and the even ones of its right range in turn, each with the point
    interpolated along its street at the number's place in that range, on
    that side of the street."""
    at = {n["id"]: (n["x"], n["y"]) for n in desc["nodes"]}
    found = []
    grid = [s for s in desc["streets"] if s["name"] != "Island Road"]
    for k in range(10):
        s = grid[(7 * k + 3) % len(grid)]
        low, high = s["left"] if k % 2 == 0 else s["right"]
        number = low + 2 * ((13 * k + 5) % ((high - low) // 2 + 1))
        fraction = (number - low) / (high - low)
        a, b = at[s["from"]], at[s["to"]]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        side = HOUSE_SIDE_OFFSET if k % 2 == 0 else -HOUSE_SIDE_OFFSET
        found.append({"address": "%d %s" % (number, s["name"]), "side": "left" if k % 2 == 0 else "right",
                      "point": [a[0] + fraction * (b[0] - a[0]) - side * (b[1] - a[1]) / length,
                                a[1] + fraction * (b[1] - a[1]) + side * (b[0] - a[0]) / length]})
    return found


def oracle(desc):
    at = {n["id"]: (n["x"], n["y"]) for n in desc["nodes"]}
    streets = [{"id": s["id"], "name": s["name"], "from": at[s["from"]], "to": at[s["to"]]}
               for s in desc["streets"]]
    parcels = []
    for p in desc["parcels"]:
        xs = [x for x, _ in p["ring"]]
        ys = [y for _, y in p["ring"]]
        parcels.append({"id": p["id"], "inner": [(min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2],
                        "west": min(xs), "color": desc["uses"][p["use"]]})
    routes = []
    for route in ROUTES:
        stops = [(street, snapped(desc, street, fraction)) for street, fraction in route]
        metres, path, names, unique = route_length(desc, stops)
        routes.append({"stops": [list(stop) for stop in stops], "metres": metres, "pathStreets": path,
                       "pathNames": names, "unique": unique})
    empty = [ORIGIN[0] + 4.5 * BLOCK, ORIGIN[1] + 0.5 * BLOCK]
    return {"basemap": desc["tiles"]["color"], "streets": streets, "parcels": parcels, "routes": routes,
            "emptyBlock": empty, "addresses": addresses(desc),
            "extent": EXTENT, "island": [list(ISLAND[0]), list(ISLAND[1])]}


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    maker, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    desc = description()
    path = os.path.join(out, "description.json")
    with open(path, "w") as f:
        json.dump(desc, f)
    if subprocess.call([maker, path, out]) != 0:
        sys.exit("the fixture maker refused the description")
    with open(os.path.join(out, "oracle.json"), "w") as f:
        json.dump(oracle(desc), f)


if __name__ == "__main__":
    main()
