#!/usr/bin/env python3
"""Writes the maneuver cases of this folder, one JSON route fixture each.

Every case is a leg through a small generated network: it starts with the
junction-only element of its first stop, then follows edges laid out by
heading, length, road class and name, with side roads where a junction must
count as an intersection. The expected items are worked out here from the
recognizers' own rules (thresholds, classes, properties), never from the code
under test: headings are the planar bearings of the generated coordinates,
valencies the number of other roads at a junction, lengths the element
costs in meters, and distances in miles are converted as the directions do.

Run it from anywhere: python3 generate_maneuvers.py
"""

import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
# Meters in a mile, as the directions convert a style's distances.
METERS_PER_MILE = 1.0 / 0.0006213711922373339
# Coordinates are degrees: an edge is a thousandth long unless said.
EDGE_SIZE = 0.001

# Item property keys.
P_SIDE = 0
P_ELEMENT_AFTER = 2
P_RUN_END = 3
P_ELEMENT = 4
P_TEXT_NAME = 5
P_SECOND_ELEMENT = 6
P_RUN_CLASS = 8
P_ARC = 9
P_LAST = 10
P_ELEVATION = 11
P_STOP = 15
P_STOP_INFO = 16
P_SECOND_ANGLE = 20
P_CATEGORY = 25
P_DEPART = 26


def miles(value):
    return value * METERS_PER_MILE


def normalized_positive(angle):
    while angle < 0:
        angle += 360.0
    while angle >= 360.0:
        angle -= 360.0
    return angle


def normalized_signed(angle):
    while angle < -180.0:
        angle += 360.0
    while angle >= 180.0:
        angle -= 360.0
    return angle


def bearing(p, q):
    return normalized_positive(math.degrees(math.atan2(q[0] - p[0], q[1] - p[1])))


def in_range(value, low, high):
    return low <= value <= high


class Leg:
    """A leg along edges laid one after another from (0, 0)."""

    def __init__(self):
        self.junctions = [(0.0, 0.0)]
        self.edges = []
        # One entry per element: None for the junction-only first one, else
        # the edge number.
        self.route = [None]
        self.lengths = [0.0]
        self.positions = [(0, 1)]
        self.violated = [{}]
        self.names_used = False

    def _add_junction(self, at, heading, size):
        radians = math.radians(heading)
        point = (self.junctions[at - 1][0] + size * math.sin(radians),
                 self.junctions[at - 1][1] + size * math.cos(radians))
        self.junctions.append(point)
        return len(self.junctions)

    def end_junction(self):
        edges = [edge for edge in self.route if edge is not None]
        return self.edges[edges[-1] - 1]["to"] if edges else 1

    def go(self, heading, length=100.0, road_class=1, name=None, size=EDGE_SIZE, shape=None,
           positions=(0, 1), oneway=False, **violated):
        """The next element: a new edge from the leg's end at a heading."""
        start = self.end_junction()
        if shape:
            # Bends given as headings, each piece size / len(shape) long.
            at = start
            for piece in shape:
                at = self._add_junction(at, piece, size / len(shape))
            points = [self.junctions[start - 1]]
            points += self.junctions[len(self.junctions) - len(shape):]
            # The bend points are no junctions of the network.
            del self.junctions[len(self.junctions) - len(shape):-1]
            end = len(self.junctions)
        else:
            points = None
            end = self._add_junction(start, heading, size)
        edge = {"from": start, "to": end, "values": {"Minutes": [length, length], "RoadClass": [road_class, road_class]}}
        if oneway:
            edge["values"]["Oneway"] = [0, 1]
        if points:
            edge["shape"] = [list(p) for p in points]
        if name is not None:
            edge["fields"] = {"Base": name}
            self.names_used = True
        self.edges.append(edge)
        self.route.append(len(self.edges))
        self.lengths.append(length)
        self.positions.append(positions)
        self.violated.append(violated)
        return self

    def side_road(self, heading, road_class=1, name=None, oneway=False):
        """A road off the route at the leg's end junction; a one-way one leads away from it."""
        start = self.end_junction()
        end = self._add_junction(start, heading, EDGE_SIZE / 2)
        edge = {"from": start, "to": end, "values": {"Minutes": [50.0, 50.0], "RoadClass": [road_class, road_class]}}
        if oneway:
            edge["values"]["Oneway"] = [0, 1]
        if name is not None:
            edge["fields"] = {"Base": name}
            self.names_used = True
        self.edges.append(edge)
        return self

    # What the evaluators see, worked out from the layout.

    def count(self):
        return len(self.route)

    def points(self, i):
        edge = self.edges[self.route[i] - 1]
        if "shape" in edge:
            return [tuple(p) for p in edge["shape"]]
        return [self.junctions[edge["from"] - 1], self.junctions[edge["to"] - 1]]

    def azimuths(self, i):
        """(from, to) heading of element i; the junction-only element takes the next one's."""
        if self.route[i] is None:
            return self.azimuths(i + 1) if i + 1 < self.count() else (0.0, 0.0)
        p = self.points(i)
        return bearing(p[0], p[1]), bearing(p[-2], p[-1])

    def turn_angle(self, i):
        if i < 1:
            return 0.0
        return normalized_positive(self.azimuths(i)[0] - self.azimuths(i - 1)[1])

    def curve_angle(self, i):
        f, t = self.azimuths(i)
        return normalized_positive(t - f)

    def from_valency(self, i):
        """The roads other than the one come along at the junction after element i - 1."""
        if i <= 0:
            return 1
        if self.route[i - 1] is None:
            return 0
        junction = self.edges[self.route[i - 1] - 1]["to"]
        degree = sum((e["from"] == junction) + (e["to"] == junction) for e in self.edges)
        return degree - 1

    def intersection(self, i):
        return self.from_valency(i) > 1

    def is_edge_element(self, i):
        return self.route[i] is not None and self.positions[i][1] - self.positions[i][0] > 0

    def road_class(self, i):
        return 0 if self.route[i] is None else self.edges[self.route[i] - 1]["values"]["RoadClass"][0]

    def base_name(self, i):
        return "" if self.route[i] is None else self.edges[self.route[i] - 1].get("fields", {}).get("Base", "")

    def oneway(self, i):
        """Open along, prohibited against (the cases name "Oneway" a restriction where they use it)."""
        return self.route[i] is not None and "Oneway" in self.edges[self.route[i] - 1]["values"]

    def branches(self, i):
        """The roads leaving the junction after element i other than the way back: (heading, edge)."""
        junction = self.edges[self.route[i] - 1]["to"]
        found = []
        for number, edge in enumerate(self.edges, 1):
            if number == self.route[i]:
                continue
            if edge["from"] == junction:
                p = self.junctions[junction - 1]
                q = edge["shape"][1] if "shape" in edge else self.junctions[edge["to"] - 1]
                found.append((bearing(p, q), edge))
            elif edge["to"] == junction and "Oneway" not in edge["values"]:
                p = self.junctions[junction - 1]
                q = self.junctions[edge["from"] - 1]
                found.append((bearing(p, q), edge))
        return found

    def fixture(self, comment, style, recognizers, expected, leg=None, stops=None, restrictions=None):
        elements = [{"junction_eid": 1}]
        for i in range(1, self.count()):
            edge = self.route[i]
            element = {"edge_eid": 2 * edge - 1, "junction_eid": self.edges[edge - 1]["to"],
                       "from_position": self.positions[i][0], "to_position": self.positions[i][1],
                       "edge_costs": [self.lengths[i]]}
            for key, names in self.violated[i].items():
                element[key] = names
            elements.append(element)
        fixture = {"comment": comment}
        if self.names_used:
            fixture["street_name_fields"] = {"Streets": [{"street_name": "Base"}]}
            fixture["fields"] = {"Streets": {"Base": 8}}
        fixture["junctions"] = [list(p) for p in self.junctions]
        fixture["edges"] = self.edges
        fixture["route"] = {"stops": stops or [{"junction": 1}, {"junction": self.end_junction()}],
                            "elements": elements}
        fixture["case"] = {"style": style, "recognizers": recognizers,
                           "leg": leg or {"from_stop": 0, "to_stop": 1, "stop_sequence": [0, 1]},
                           "expected": expected}
        if restrictions:
            fixture["case"]["restrictions"] = restrictions
        return fixture


def item(recognizer, item_class, begin, end, maneuver_type=0, turn_angle=None, ints=None, doubles=None, texts=None):
    listed = {"recognizer": recognizer, "class": item_class, "begin": list(begin), "end": list(end),
              "maneuver_type": maneuver_type}
    if turn_angle is not None:
        listed["turn_angle"] = turn_angle
    for key, values in (("int", ints), ("double", doubles), ("text", texts)):
        if values:
            listed[key] = {str(k): v for k, v in sorted(values.items())}
    return listed


# Stops and departures.

STOP_INFO = {1: 3, 2: 8, 4: 2, 5: 12}


def stop_items(leg, stops_at, stop_types):
    """The stop recognizer's items at every element listing stops."""
    items = []
    last = leg.count() - 1
    for i, stops in stops_at.items():
        offset = 0.0
        for k, s in enumerate(stops):
            t = stop_types[s]
            if t == 0:
                item_class, offset = 1, 0.0
            elif t == 2:
                item_class, offset = 5, 1.0
            elif i == 0:
                item_class, offset = (4, 0.0) if k == 0 else (2, 1.0)
            elif i == last:
                item_class, offset = 2, 1.0
            else:
                item_class = 1
            items.append((i, item("Stop", item_class, (i, offset), (i, offset),
                                  ints={P_STOP: s, P_ELEMENT: i, P_CATEGORY: 8, P_STOP_INFO: STOP_INFO[item_class]})))
    return items


def depart_item(leg, i, stops, cumulative, threshold):
    """The departure at element i (the first edge after the stop), or None."""
    if len(stops) == 2 and leg.positions[i][1] - leg.positions[i][0] == 0:
        return None
    item_class = 9 if stops[0] > 0 and cumulative > 0 else 8
    ints = {P_DEPART: 1 if item_class == 8 else 2, P_ELEMENT: i, P_CATEGORY: 1}
    if i < leg.count() - 1:
        total, k = 0.0, i
        while True:
            total += leg.lengths[k]
            k += 1
            if leg.intersection(k):
                if threshold >= total:
                    ints[P_ELEMENT_AFTER] = k
                break
            if k >= leg.count() - 1:
                break
    return item("Department", item_class, (i, 0.0), (i, 0.0), 2, leg.turn_angle(i), ints)


def ordered(pairs):
    """Items in the order recognition appends them: by element, then by recognizer (stable)."""
    return [listed for _, listed in sorted(pairs, key=lambda pair: pair[0])]


def stop_cases():
    toward = miles(1.0)
    cases = {}

    leg = Leg().go(0).go(0).go(0)
    types = {0: 0, 1: 1, 2: 2}
    found = stop_items(leg, {0: [0], leg.count() - 1: [1]}, types)
    found.append((1, depart_item(leg, 1, [0], 0.0, toward)))
    cases["stops_first_to_intermediate"] = leg.fixture(
        "From the route's first stop to an intermediate one: Header + Depart at the start, Arrive at the end; "
        "the departure starts.", "NA Plenar", ["Stop", "Department"], ordered(found),
        leg={"from_stop": 0, "to_stop": 1, "stop_sequence": [0, 1, 2]},
        stops=[{"junction": 1}, {"junction": 4}, {"junction": 2}])

    # One edge from an intermediate stop to the last: element 0 is that
    # edge and lists both stops.
    cases_single = {}
    for name, positions, leg_start in (("stops_one_element_continue", (0, 1), 250.0),
                                       ("stops_one_element_zero_length", (0.5, 0.5), 250.0)):
        leg = OneEdgeLeg(positions)
        found = stop_items(leg, {0: [1, 2]}, types)
        depart = depart_item(leg, 0, [1, 2], leg_start, toward)
        if depart:
            found.append((0, depart))
        cases_single[name] = leg.fixture(
            "One element from an intermediate stop to the last: Depart at 0.0 and Footer + Arrive at 1.0; "
            + ("the departure continues after 250 m." if depart else "no departure over zero length."),
            "NA Plenar", ["Stop", "Department"], ordered(found),
            leg={"from_stop": 1, "to_stop": 2, "stop_sequence": [0, 1, 2], "leg_start": leg_start},
            stops=[{"junction": 1}, {"edge": 1, "position": positions[0]}, {"edge": 1, "position": positions[1]}])
    cases.update(cases_single)

    # The toward search: the first intersection after the departure within
    # the threshold or just beyond it.
    for name, second in (("depart_toward_within", toward / 2), ("depart_toward_beyond", math.nextafter(toward / 2, 2 * toward))):
        leg = Leg().go(0, toward / 2).go(0, second).side_road(90).go(0, 100.0)
        found = [(1, depart_item(leg, 1, [0], 0.0, toward))]
        cases[name] = leg.fixture(
            "The departure heads toward the intersection after %.17g m against a threshold of 1 mile (%.17g m)."
            % (toward / 2 + second, toward), "NA Plenar", ["Department"], ordered(found))
    return cases


class OneEdgeLeg(Leg):
    """A leg of one element, the edge itself, over the given positions."""

    def __init__(self, positions):
        super().__init__()
        self.route, self.lengths, self.positions, self.violated = [], [], [], []
        self.go(0, 0.0 if positions[0] == positions[1] else 100.0, positions=positions)

    def fixture(self, comment, style, recognizers, expected, leg=None, stops=None, restrictions=None):
        fixture = super().fixture(comment, style, recognizers, expected, leg, stops, restrictions)
        element = {"edge_eid": 1, "junction_eid": 2, "from_position": self.positions[0][0],
                   "to_position": self.positions[0][1], "edge_costs": [self.lengths[0]]}
        fixture["route"]["elements"] = [element]
        return fixture


# Runs of one road class.

def sequence_items(leg, recognizer, road_class):
    items, open_run = [], None
    for i in range(leg.count()):
        if not leg.is_edge_element(i) and open_run is None:
            continue
        if leg.road_class(i) != road_class:
            if open_run is not None:
                items.append(close_run(leg, recognizer, open_run))
                open_run = None
            continue
        if open_run is not None:
            open_run[1] = i
        else:
            open_run = [i, i]
    if open_run is not None:
        items.append(close_run(leg, recognizer, open_run))
    return items


def close_run(leg, recognizer, run):
    first, last = run
    after = last + 1 if last + 1 < leg.count() else last
    return first, item(recognizer, 10, (first, 0.0), (last, 1.0), 0, leg.turn_angle(first),
                       {P_RUN_END: last, P_ELEMENT: after, P_CATEGORY: 7})


def sequence_cases():
    cases = {}
    leg = Leg().go(0).go(20, road_class=3).go(40, road_class=3).go(60, road_class=3).go(60).go(60)
    cases["ramp_run"] = leg.fixture("Three ramp elements between streets: one item over the run.",
                                    "NA Plenar", ["RampOn"], ordered(sequence_items(leg, "RampOn", 3)))
    leg = Leg().go(0).go(30, road_class=3).go(30, road_class=3)
    cases["ramp_run_to_the_end"] = leg.fixture("A ramp run reaching the leg's last element.",
                                               "NA Plenar", ["RampOn"], ordered(sequence_items(leg, "RampOn", 3)))
    leg = Leg().go(0).go(45, road_class=5).go(135, road_class=5).go(225, road_class=5).go(270)
    cases["roundabout_run"] = leg.fixture("Around a roundabout of three elements.",
                                          "NA Plenar", ["Roundabout"], ordered(sequence_items(leg, "Roundabout", 5)))
    return cases


# Turns at junctions.

def simple_turn_items(leg):
    items = []
    for i in range(1, leg.count()):
        if not leg.is_edge_element(i - 1):
            continue
        angle = leg.turn_angle(i)
        if leg.intersection(i) or (angle != 0 and in_range(angle, 45, 315)):
            items.append((i, item("SimpleTurn", 10, (i, 0.0), (i, 0.0), 0, angle,
                                  {P_ELEMENT_AFTER: i, P_ELEMENT: i, P_CATEGORY: 6})))
    return items


def double_turn_items(leg, threshold):
    items = []
    for i in range(1, leg.count() - 1):
        if not (leg.is_edge_element(i - 1) and leg.is_edge_element(i)):
            continue
        if not all(leg.intersection(k) and in_range(leg.turn_angle(k), 45, 315) for k in (i, i + 1)):
            continue
        if leg.lengths[i] > threshold:
            continue
        first, second = normalized_signed(leg.turn_angle(i)), normalized_signed(leg.turn_angle(i + 1))
        if first < 0:
            maneuver = 26 if second < 0 else 23
        elif first > 0:
            maneuver = 24 if second < 0 else 25
        else:
            maneuver = 0
        items.append((i, item("ComplexTurn", 10, (i, 0.0), (i + 1, 0.0), maneuver, leg.turn_angle(i),
                              {P_ELEMENT_AFTER: i, P_SECOND_ELEMENT: i + 1, P_ELEMENT: i + 1, P_CATEGORY: 3},
                              {P_SECOND_ANGLE: leg.turn_angle(i + 1)})))
    return items


def turn_cases():
    cases = {}
    # A right turn, a slight bend and a left turn, no other roads.
    leg = Leg().go(0, name="Main").go(90, name="Main").go(120, name="Main").go(30, name="Main")
    cases["simple_turns"] = leg.fixture(
        "Turns of 90 and 270 degrees are simple turns, a bend of 30 is none; nothing at the first edge.",
        "NA Plenar", ["SimpleTurn"], ordered(simple_turn_items(leg)))

    threshold = miles(0.04)
    for name, turns, middle in (("double_turn_right_right_at_threshold", (90, 90), threshold),
                                ("double_turn_right_right_beyond", (90, 90), math.nextafter(threshold, 1e9)),
                                ("double_turn_left_right", (270, 90), threshold / 2),
                                ("double_turn_right_left", (90, 270), threshold / 2),
                                ("double_turn_left_left", (270, 270), threshold / 2)):
        first = normalized_positive(turns[0])
        second = normalized_positive(first + turns[1])
        leg = Leg().go(0, 300.0).side_road(0).go(first, middle).side_road(first).go(second, 300.0)
        cases[name] = leg.fixture(
            "Turns of %g and %g degrees at intersections %.17g m apart; the threshold is 0.04 mile (%.17g m)."
            % (turns[0], turns[1], middle, threshold), "NA Plenar", ["ComplexTurn"],
            ordered(double_turn_items(leg, threshold)))
    return cases


def uturn_a_items(leg):
    items = []
    for i in range(1, leg.count()):
        if leg.route[i - 1] is None:
            continue  # the junction-only element has no base name
        difference = abs(leg.azimuths(i - 1)[1] - leg.azimuths(i)[0])
        if abs(180.0 - difference) < 5:
            items.append((i, item("UTurn", 10, (i, 0.0), (i - 1, 1.0), 9, leg.turn_angle(i),
                                  {P_ELEMENT_AFTER: i, P_ELEMENT: i, P_CATEGORY: 9})))
    return items


def uturn_cases():
    cases = {}
    # Stored shapes move sampled bearings by some 1e-5 degrees: 195.001
    # stays beyond a difference of 185 whatever the snapping.
    for name, back in (("uturn_direct_176", 186.0), ("uturn_direct_184", 194.0), ("uturn_direct_185", 195.001)):
        leg = Leg().go(10, name="Main").go(back, name="Main")
        cases[name] = leg.fixture(
            "Back along Main St at headings 10 then %.7g: a heading difference of %.7g." % (back, back - 10),
            "NA Plenar", ["UTurn"], ordered(uturn_a_items(leg)))
    return cases


# Forks.

def fork_items(leg):
    items = []
    for i in range(1, leg.count()):
        r = normalized_signed(leg.turn_angle(i))
        if not (leg.is_edge_element(i - 1) and leg.intersection(i) and -60 <= r <= 60 and leg.road_class(i) != 0):
            continue
        into = leg.azimuths(i - 1)[1]
        offsets = [normalized_signed(normalized_positive(heading - into)) - r for heading, _ in leg.branches(i - 1)]
        left = sum(-45 <= f < 0 for f in offsets)
        right = sum(0 < f <= 45 for f in offsets)
        side = {(False, False): 4, (False, True): 1, (True, False): 2, (True, True): 3}[(left > 0, right > 0)]
        if side == 4:
            continue
        counted, same_name_highways, seen = 0, 0, []
        for heading, edge in leg.branches(i - 1):
            a = normalized_positive(heading - into)
            if a in seen or edge["values"]["RoadClass"][0] != leg.road_class(i - 1):
                continue
            if -45 < normalized_signed(a) - r < 45:
                counted += 1
                seen.append(a)
                if edge["values"]["RoadClass"][0] == 2 and edge.get("fields", {}).get("Base") == leg.base_name(i):
                    same_name_highways += 1
        if (0 if counted == same_name_highways else counted) > 1:
            items.append((i, item("Fork", 10, (i, 0.0), (i, 0.0), 0, leg.turn_angle(i),
                                  {P_ELEMENT: i, P_SIDE: side, P_CATEGORY: 2})))
    return items


def fork_cases():
    cases = {}
    for name, route, branch, comment in (
            ("fork_right_branch", 0, 30, "a branch 30 degrees right of the road straight on"),
            ("fork_route_bears_59_9", 59.9, 30, "the route bearing 59.9 degrees right, a branch at 30"),
            ("fork_route_bears_60_5", 60.5, 30, "the route bearing 60.5 degrees right: no candidate"),
            ("fork_left_branch_at_44_9", 0, -44.9, "a branch 44.9 degrees left"),
            ("fork_branch_at_50", 0, 50, "a branch 50 degrees right, beyond either side")):
        leg = (Leg().go(0, name="Main").side_road(normalized_positive(branch), name="Side", oneway=True)
               .go(normalized_positive(route), name="Main").go(normalized_positive(route), name="Main"))
        cases[name] = leg.fixture("One-way branches leading away: " + comment + ".", "NA Plenar", ["Fork"],
                                  ordered(fork_items(leg)), restrictions=["Oneway"])
    for name, branch_name in (("fork_highways_of_one_name", "I-5"), ("fork_highways_of_two_names", "SR-9")):
        leg = (Leg().go(0, road_class=2, name="I-5")
               .side_road(25, road_class=2, name=branch_name, oneway=True)
               .go(0, road_class=2, name="I-5").go(0, road_class=2, name="I-5"))
        cases[name] = leg.fixture(
            "A highway branch named %s beside I-5 going on, no signpost." % branch_name, "NA Plenar", ["Fork"],
            ordered(fork_items(leg)), restrictions=["Oneway"])
    return cases


# U-turns: directly, through a ramp, a roundabout or a short connection.

class Accumulator:
    def __init__(self, leg):
        self.leg, self.angle = leg, 0.0

    def add(self, k):
        self.angle = normalized_positive(self.angle + self.leg.turn_angle(k))
        self.angle = normalized_positive(self.angle + self.leg.curve_angle(k))


def uturn_items(leg, connection_threshold, roundabout_threshold):
    count = leg.count()

    def same_name(x, y):
        return x == y or leg.base_name(x) == leg.base_name(y)

    def unnamed(x):
        return leg.base_name(x) == ""

    def class_change(a, b):
        return leg.road_class(a) != leg.road_class(b)

    def form_a(i):
        return same_name(i - 1, i) and abs(180 - abs(leg.azimuths(i - 1)[1] - leg.azimuths(i)[0])) < 5

    def form_b(i):
        n = count - i - 1
        kind = "connection"
        if class_change(i - 1, i) and leg.road_class(i) in (3, 5):
            kind = "ramp" if leg.road_class(i) == 3 else "roundabout"
        if kind == "connection":
            span = n if n < 3 else 3
        elif i >= count - 1:
            span = 0
        else:
            span, k = 0, i
            while True:
                span += 1
                if class_change(k, k + 1) or k + 1 >= count - 1:
                    break
                k += 1
        end = i + span
        threshold = roundabout_threshold if kind == "roundabout" else connection_threshold
        if kind != "connection":
            if leg.road_class(i - 1) != leg.road_class(end) or (unnamed(i - 1) and unnamed(end)):
                return None
        elif (leg.road_class(i) in (3, 5) or leg.from_valency(i) <= 1 or not leg.oneway(i - 1) or unnamed(i - 1)
              or not in_range(leg.turn_angle(i), 5, 355)):
            return None
        accumulator = Accumulator(leg)
        accumulator.add(i)
        k, found, travelled = i, False, 0.0
        while k < end:
            found = False
            travelled += leg.lengths[k]
            k += 1
            accumulator.add(k)
            if kind == "connection" and leg.road_class(k) in (3, 5):
                return None
            if threshold < travelled or in_range(leg.turn_angle(k), 150, 210):
                return None
            g = normalized_positive(accumulator.angle - leg.curve_angle(k))
            if 150 <= g <= 210 and same_name(i - 1, k):
                found = True
                if kind == "connection":
                    break
        if kind == "roundabout" and found:
            if end + 1 >= count:
                return None
            accumulator.add(i - 1)
            accumulator.add(end + 1)
            found = in_range(normalized_positive(accumulator.angle - leg.curve_angle(end + 1)), 150, 210)
        return k if found else None

    items, span_end = [], None
    for i in range(1, count):
        if span_end is not None:
            if i > span_end:
                span_end = None
            else:
                continue
        target = i if form_a(i) else form_b(i)
        # Onto the opposite carriageway needs a one-way element of the
        # name come along, which no case has where the other forms fail.
        assert target is not None or not (leg.oneway(i) and same_name(i - 1, i) and not unnamed(i))
        if target is None:
            continue
        items.append((i, item("UTurn", 10, (i, 0.0), (target - 1, 1.0), 9, leg.turn_angle(i),
                              {P_ELEMENT_AFTER: i, P_ELEMENT: target, P_CATEGORY: 9})))
        span_end = target - 1
    return items


def uturn_b_cases():
    cases = {}
    connection, roundabout = miles(0.031), miles(0.25)

    def add(name, comment, leg):
        cases[name] = leg.fixture(comment, "NA Plenar", ["UTurn"], ordered(uturn_items(leg, connection, roundabout)),
                                  restrictions=["Oneway"])

    for name, back_class, comment in (("uturn_via_ramp", 1, "back onto Main St"),
                                      ("uturn_via_ramp_onto_a_highway", 2, "onto a highway: no U-turn")):
        add(name, "Off Main St over two ramp elements, " + comment + ".",
            Leg().go(0, name="Main").go(90, 20.0, road_class=3).go(180, 20.0, road_class=3)
            .go(180, road_class=back_class, name="Main").go(180, road_class=back_class, name="Main"))
    add("uturn_via_roundabout", "Off Main St once around a roundabout and back.",
        Leg().go(0, name="Main").go(90, 100.0, road_class=5).go(180, 100.0, road_class=5)
        .go(270, 100.0, road_class=5).go(180, name="Main").go(180, name="Main"))
    add("uturn_via_connection", "From one-way Main St across a 20 m connection onto its other carriageway.",
        Leg().go(0, name="Main", oneway=True).side_road(0).go(90, 20.0, name="Cross").go(180, name="Main")
        .go(180, name="Main"))
    add("uturn_via_connection_turning_back",
        "As through a connection, but its second piece turns straight back: that turn cancels the U-turn through "
        "the connection and is a direct one of its own on Cross St.",
        Leg().go(0, name="Main", oneway=True).side_road(0).go(90, 20.0, name="Cross").go(270, 20.0, name="Cross")
        .go(180, name="Main"))
    add("uturn_via_connection_too_long", "The connection is 60 m, beyond 0.031 mile.",
        Leg().go(0, name="Main", oneway=True).side_road(0).go(90, 60.0, name="Cross").go(180, name="Main")
        .go(180, name="Main"))
    return cases


# Indoor elevation runs and turning arcs.

def elevation_items(leg):
    items, last_end = [], -1
    for i in range(leg.count()):
        if last_end != -1 and last_end >= i:
            continue
        k = i + 1 if leg.road_class(i) == 11 else i
        run_class, last = None, None
        while k < leg.count():
            c = leg.road_class(k)
            if c in (12, 13, 14, 15) and (run_class is None or c == run_class):
                run_class, last = c, k
                k += 1
            else:
                break
        if last is None:
            last_end = -1
            continue
        arc = leg.road_class(i) == 11
        e = i + 1 if arc else i
        if i <= 0 or e >= leg.count() or (not arc and run_class == 14):
            angle = 0.0
        else:
            angle = normalized_positive(leg.azimuths(e)[0] - leg.azimuths(i - 1)[1])
        maneuver = {12: 30, 13: 29, 14: 28, 15: 27}[run_class]
        # Flat shapes: the elevation changes sum to 0 and give no course.
        items.append((i, item("Elevation", 10, (i, 0.0), (last, 0.0), maneuver, angle,
                              {P_CATEGORY: 4, P_ELEMENT: i, P_RUN_CLASS: run_class, P_LAST: last, P_ELEVATION: 1})))
        last_end = last
    return items


def turning_arc_items(leg):
    items = []
    for i in range(leg.count()):
        if leg.road_class(i) == 11 and leg.positions[i][0] == 0:
            t = i + 1 if i + 1 < leg.count() else i
            ints = {P_CATEGORY: 14, P_ARC: 1, P_ELEMENT: t}
            if i + 1 < leg.count():
                ints[P_LAST] = i + 1
            items.append((i, item("TurningArc", 10, (i, 0.0), (t, 0.0), 0, leg.curve_angle(i), ints)))
    return items


def indoor_cases():
    cases = {}
    leg = Leg().go(0).go(90, road_class=12).go(90, road_class=12).go(90, road_class=12).go(180, road_class=14).go(270)
    cases["elevation_stairs_then_elevator"] = leg.fixture(
        "Three stairs then an elevator: two runs, the elevator without a turn angle.",
        "NA Campus", ["Elevation"], ordered(elevation_items(leg)))
    leg = Leg().go(0).go(45, road_class=15).go(45, road_class=15).go(0, road_class=12).go(0)
    cases["elevation_pedestrian_ramp_then_stairs"] = leg.fixture(
        "Two pedestrian ramp elements then stairs: a run of each class.",
        "NA Campus", ["Elevation"], ordered(elevation_items(leg)))
    leg = Leg().go(0).go(0, road_class=11, shape=(0, 90)).go(90, road_class=13).go(90)
    cases["elevation_after_turning_arc"] = leg.fixture(
        "A turning arc then an escalator: the run is searched from the escalator, its item begins at the arc.",
        "NA Campus", ["Elevation", "TurningArc"],
        ordered(elevation_items(leg) + turning_arc_items(leg)))
    leg = (Leg().go(0).go(0, road_class=11, shape=(0, 90), positions=(0.5, 1)).go(90)
           .go(90, road_class=11, shape=(90, 180)).go(180))
    cases["turning_arc_entered_midway"] = leg.fixture(
        "A turning arc entered halfway along gives no item, the next one taken whole does.", "NA Campus",
        ["TurningArc"],
        ordered(turning_arc_items(leg)))
    return cases


# Violated restrictions.

def restriction_items(leg):
    items, in_force = [], []
    for i in range(leg.count()):
        own = leg.violated[i].get("edge_violated", [])
        names = [n for n in own if n not in in_force]
        in_force = list(own)
        if i > 0:
            names += leg.violated[i - 1].get("junction_violated", [])
        names += leg.violated[i].get("turn_violated", [])
        for name in sorted(set(names), key=lambda n: n.encode()):
            items.append((i, item("ViolatedRestriction", 11, (i, 0.0), (i, 0.0), 0, leg.turn_angle(i),
                                  {P_ELEMENT: i, P_CATEGORY: 5}, texts={P_TEXT_NAME: name})))
    return items


def restriction_cases():
    leg = (Leg().go(0).go(0, edge_violated=["Slow"])
           .go(0, edge_violated=["Slow"], junction_violated=["Blocked"])
           .go(90, edge_violated=["Slow", "Blocked"], turn_violated=["avoid", "Blocked"])
           .go(90))
    return {"restrictions_reported_where_they_begin": leg.fixture(
        "Slow over three edges is reported once; Blocked at a junction, on the next edge and its turn once; "
        "names sorted byte-wise.", "NA Plenar", ["ViolatedRestriction"], ordered(restriction_items(leg)))}


def main():
    cases = {}
    for family in (stop_cases, sequence_cases, turn_cases, fork_cases, uturn_cases, uturn_b_cases, indoor_cases,
                   restriction_cases):
        cases.update(family())
    write_cases(HERE, cases)


def write_cases(folder, cases):
    """The cases as the folder's JSON files, replacing those there were."""
    for old in os.listdir(folder):
        if old.endswith(".json"):
            os.remove(os.path.join(folder, old))
    for name, fixture in sorted(cases.items()):
        with open(os.path.join(folder, name + ".json"), "w", encoding="utf-8") as out:
            json.dump(fixture, out, indent=1)
            out.write("\n")


if __name__ == "__main__":
    main()
