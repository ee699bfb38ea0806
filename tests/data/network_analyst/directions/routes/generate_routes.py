#!/usr/bin/env python3
"""Writes route fixtures of the directions goldens (../golden):

grid_turns.json: a 4 x 4 grid of named streets for the leg that the route
search finds, the goldens' solver-made leg.

Junction (x, y) is number 1 + x + 4 y at (0.001 x, 0.001 y) degrees; the
rows are "1st St" to "4th St" running east, the columns "A Ave" to "D Ave"
running north. Every block costs 300 Minutes but those of one path from
junction 1 to junction 16, which cost 100: east on 1st St to C Ave, left
(north) on C Ave to 3rd St, right (east) on 3rd St to D Ave, left on D Ave
to 4th St. Every other path takes a dearer block, so the search finds this
one, with three turns where the street name changes. 1st St ends at C Ave,
where Harbor Rd goes on east: the cross street of the first turn.

roundabout_exits.json: Main north into a roundabout of three elements
(Circle, road class 5) with a spoke leaving after each of the first two, and
off it onto West St after the third: the third exit.

elevator.json: Walk north, an elevator (road class 14, named Elevator A)
and Walk on north, in NA Campus.

languages_tour.json: the route of the directions in every language: north
on Lindenallee, across the ferry Nordkai (road class 4) and on north, into
the roundabout Rondell (east, north and west, a spoke after each of the
first two elements) and off it west onto Westring, past a one-way branch
Birkenweg bearing 30 degrees right after two blocks (a fork), west to the
end of Westring and back east on it at 93 degrees (a U-turn), then south on
Lindenallee to the last stop. The network is the route's edges and those side roads alone, so the search
finds exactly this route between its two stops.

Run it from anywhere: python3 generate_routes.py
"""

import importlib.util
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "generate_maneuvers", os.path.join(HERE, "..", "maneuvers", "generate_maneuvers.py"))
maneuvers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(maneuvers)
Leg = maneuvers.Leg
FERRY, ROUNDABOUT, ELEVATOR = 4, 5, 14
N = 4
ROWS = ["1st St", "2nd St", "3rd St", "4th St"]
COLUMNS = ["A Ave", "B Ave", "C Ave", "D Ave"]
# The cheap path's blocks: ((x, y), (x, y)) from junction to junction.
PATH = [((0, 0), (1, 0)), ((1, 0), (2, 0)), ((2, 0), (2, 1)), ((2, 1), (2, 2)), ((2, 2), (3, 2)), ((3, 2), (3, 3))]


def junction(x, y):
    return 1 + x + N * y


def grid():
    edges = []
    for y in range(N):
        for x in range(N):
            for (dx, dy, name) in ((1, 0, ROWS[y]), (0, 1, COLUMNS[x])):
                if x + dx >= N or y + dy >= N:
                    continue
                cost = 100.0 if ((x, y), (x + dx, y + dy)) in PATH else 300.0
                if (x, y, dx) == (2, 0, 1):
                    name = "Harbor Rd"
                edges.append({"from": junction(x, y), "to": junction(x + dx, y + dy),
                              "values": {"Minutes": [cost, cost], "RoadClass": [1, 1]},
                              "fields": {"Base": name}})
    return {
        "comment": "A 4 x 4 grid of named streets; the route search finds the leg from junction 1 to junction 16 "
                   "(see generate_routes.py).",
        "street_name_fields": {"Streets": [{"street_name": "Base"}]},
        "fields": {"Streets": {"Base": 8}},
        "junctions": [[0.001 * x, 0.001 * y] for y in range(N) for x in range(N)],
        "edges": edges,
        "route": {"stops": [{"junction": 1}, {"junction": N * N}], "elements": []},
        "case": {"leg": {"from_stop": 0, "to_stop": 1, "stop_sequence": [0, 1]}},
    }


def leg_fixture(leg, comment):
    fixture = leg.fixture(comment, "", [], [])
    fixture["case"] = {"leg": fixture["case"]["leg"]}
    return fixture


def roundabout_exits():
    leg = (Leg().go(0, name="Main").go(90, road_class=ROUNDABOUT, name="Circle").side_road(45, name="Spoke")
           .go(180, road_class=ROUNDABOUT, name="Circle").side_road(135, name="Spoke")
           .go(270, road_class=ROUNDABOUT, name="Circle").go(270, name="West St"))
    return leg_fixture(leg, "Into a roundabout past two spokes and off it at the third exit (see generate_routes.py).")


def elevator():
    leg = Leg().go(0, name="Walk").go(0, road_class=ELEVATOR, name="Elevator A").go(0, name="Walk")
    return leg_fixture(leg, "Along a walk, through an elevator and on (see generate_routes.py).")


def languages_tour():
    leg = (Leg().go(0, name="Lindenallee").go(0, name="Lindenallee").go(0, road_class=FERRY, name="Nordkai")
           .go(0, name="Lindenallee").go(0, name="Lindenallee")
           .go(90, road_class=ROUNDABOUT, name="Rondell").side_road(135, name="Speiche")
           .go(0, road_class=ROUNDABOUT, name="Rondell").side_road(45, name="Speiche")
           .go(270, road_class=ROUNDABOUT, name="Rondell").go(270, name="Westring").go(270, name="Westring")
           .side_road(300, name="Birkenweg", oneway=True).go(270, name="Westring").go(270, name="Westring")
           .go(93, name="Westring").go(90, name="Westring").go(180, name="Lindenallee"))
    # Lengths for the directions: 111 m an edge (the length attribute's
    # fixture name is Scale), a minute and a half to drive.
    for edge in leg.edges:
        edge["values"]["Minutes"] = [1.5, 1.5]
        edge["values"]["Scale"] = [111.0, 111.0]
    return leg_fixture(leg, "Ferry, roundabout, fork and U-turn on named streets (see generate_routes.py).")


if __name__ == "__main__":
    for name, fixture in (("grid_turns", grid()), ("roundabout_exits", roundabout_exits()), ("elevator", elevator()),
                          ("languages_tour", languages_tour())):
        with open(os.path.join(HERE, name + ".json"), "w") as out:
            json.dump(fixture, out, indent=1)
            out.write("\n")
