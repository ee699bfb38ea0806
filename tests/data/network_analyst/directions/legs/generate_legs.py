#!/usr/bin/env python3
"""Writes the leg cases of this folder: whole legs through a built-in style.

Each case is a route laid out like the maneuver cases beside it (the Leg
builder of ../maneuvers/generate_maneuvers.py) and run through the style's
whole recognition: recognizers, conflict rules, instruction selection, the
order of the items and their ends. The expected items are worked out below
from the style's recognition list, conflict rules and instructions, step by
step in the comments, never from the code under test.

Run it from anywhere: python3 generate_legs.py
"""

import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location(
    "generate_maneuvers", os.path.join(HERE, "..", "maneuvers", "generate_maneuvers.py"))
maneuvers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(maneuvers)
Leg, miles = maneuvers.Leg, maneuvers.miles

# Instruction types and the maneuver types they imply.
HEADER, FOOTER, TURN, UTURN, FERRY, FORK, ROUNDABOUT, COMPLEX = 3, 4, 0, 1, 2, 7, 10, 11
EVENT, ELEVATION, PASSAGE = 9, 12, 13
DEPART_TYPE, STOP_TYPE, UTURN_TYPE, FERRY_TYPE, ROUNDABOUT_TYPE, PASSAGE_TYPE = 18, 1, 9, 10, 11, 31
STAIRS_TYPE = 30
# Road classes of NA Campus.
TURNING_ARC, STAIRS = 11, 12


def item(recognizer, item_class, begin, end, string_id, instruction_type, maneuver_type, second_string=None):
    listed = {"recognizer": recognizer, "class": item_class, "begin": list(begin), "end": list(end),
              "maneuver_type": maneuver_type, "string_id": string_id, "instruction_type": instruction_type}
    if second_string:
        listed["text"] = {"14": second_string}
    return listed


def header(prefix=""):
    # The route's first stop at the junction-only element 0: class 1 with
    # Header + Depart, which the first Stop instruction asks for. NA
    # Navigation's string ids carry the prefix "mob".
    return item("Stop", 1, (0, 0.0), (0, 0.0), prefix + "ManeuverHeader", HEADER, DEPART_TYPE)


def departure(prefix="", string_id="ManeuverAnyRoad"):
    # The first edge after the stop: class 8 Start, maneuver type 2 kept;
    # "checkKey(keyDepartment, Start) And Not checkValue(ROADGROUP,
    # vexaRCRoundabout)" on a street. It ends where the next maneuver
    # begins: the start of element 2, moved to the end of element 1.
    return item("Department", 8, (1, 0.0), (1, 1.0), prefix + string_id, TURN, 2)


def footer(last, prefix=""):
    # The route's last stop at the end of the last element: class 5, Footer
    # + Arrive.
    return item("Stop", 5, (last, 1.0), (last, 1.0), prefix + "ManeuverFooter", FOOTER, STOP_TYPE)


def case(leg, comment, expected, restrictions=None, style="NA Plenar"):
    fixture = leg.fixture(comment, style, [], expected, restrictions=restrictions)
    del fixture["case"]["recognizers"]
    fixture["case"]["pipeline"] = True
    return fixture


def with_admin_areas(fixture, areas):
    """The edges' administrative areas ("Admin", by edge number - 1; None leaves it null), the field
    CROSSADMINBORDER reads."""
    for edge, area in zip(fixture["edges"], areas):
        if area is not None:
            edge.setdefault("fields", {})["Admin"] = area
    fixture["fields"]["Streets"]["Admin"] = 8
    fixture["admin_area_fields"] = {"Streets": "Admin"}
    return fixture


def right_turn():
    # Main St north, then Oak Ave east: the name changes at element 2, a
    # simple turn that no conflict rule touches. Its instructions: not onto
    # a highway, no intersection (no other road meets), then the name change
    # with a turn angle of 90: ManeuverTurnOntoLocalRoad. It ends at the
    # leg's end.
    leg = Leg().go(0, name="Main").go(90, name="Oak").go(90, name="Oak")
    return case(leg, "A right turn from Main St onto Oak Ave.", [
        header(), departure(),
        item("SimpleTurn", 10, (2, 0.0), (3, 1.0), "ManeuverTurnOntoLocalRoad", TURN, 0),
        footer(3)])


def uturn_via_ramp():
    # Off Main St over two ramp elements back onto Main St. Recognized:
    # simple turns at 2, 3 (turns of 90) and 4 (Ramp to Main St), the ramp
    # run 2-3 (ends (3, 1.0)), the U-turn through the ramp at 2 with target
    # 4 (ends (3, 1.0)). Priority 1: the ramp restricts the simple turns
    # that begin before its end (2 and 3) and keeps the one at its end (4,
    # a continuation); the U-turn then removes that one. Priority 2: the
    # U-turn absorbs the ramp run into UTurnViaRamp. Its instruction is a
    # U-turn; it ends at the leg's end.
    leg = (Leg().go(0, name="Main").go(90, 20.0, road_class=3, name="Ramp").go(180, 20.0, road_class=3, name="Ramp")
           .go(180, name="Main").go(180, name="Main"))
    return case(leg, "Off Main St over a ramp and back: one U-turn via the ramp.", [
        header(), departure(),
        item("UTurnViaRamp", 10, (2, 0.0), (5, 1.0), "ManeuverUTurnViaRamp", UTURN, UTURN_TYPE),
        footer(5)])


def complex_turn():
    # Right at an intersection, 0.02 mile on, right again at another: simple
    # turns at 2 and 3 (intersections), the double turn at 2 (both turns
    # pass its rule, the middle element is within 0.04 mile) from (2, 0.0)
    # to (3, 0.0), maneuver type right-right 25. Priority 3 restricts both
    # simple turns to the double turn. It ends at the leg's end.
    middle = miles(0.02)
    leg = (Leg().go(0, 300.0, name="Main").side_road(0).go(90, middle, name="Main").side_road(90)
           .go(180, 300.0, name="Main"))
    return case(leg, "Two right turns 0.02 mile apart: one double turn in place of two simple turns.", [
        header(), departure(),
        item("ComplexTurn", 10, (2, 0.0), (3, 1.0), "ManeuverDoubleTurn", COMPLEX, 25),
        footer(3)])


def fork():
    # A one-way road leaves 30 degrees right where Main St goes straight on:
    # a simple turn (an intersection) and a fork (side right, two branches
    # within 45 degrees) at 2. Priority 1: the fork restricts the simple
    # turn that begins with it. A fork's instruction has no rule.
    leg = (Leg().go(0, name="Main").side_road(30, name="Side", oneway=True).go(0, name="Main")
           .go(0, name="Main"))
    return case(leg, "Main St forks, a one-way road bearing right.", [
        header(), departure(),
        item("Fork", 10, (2, 0.0), (3, 1.0), "ManeuverFork", FORK, 0),
        footer(3)], restrictions=["Oneway"])


def roundabout_ramp():
    # Main St north, three roundabout elements (Circle), a ramp, Main St
    # west. Recognized: the roundabout run 2-4 (ends (4, 1.0)), the ramp run
    # at 5, simple turns at 2-6. Priority 1: the roundabout restricts the
    # simple turns up to its end (2 to 5); the ramp keeps the one at its
    # end (6). Priority 2: the roundabout merges the ramp into
    # RoundaboutRamp, to the ramp's end (5, 1.0). The last simple turn is a
    # name change off a ramp onto a local road: ManeuverTurnOntoLocalRoad;
    # at 6 it sorts before the stop at (6, 1.0) and ends at the leg's end,
    # the roundabout at the end of element 5.
    leg = (Leg().go(0, name="Main").go(90, road_class=5, name="Circle").go(180, road_class=5, name="Circle")
           .go(270, road_class=5, name="Circle").go(270, road_class=3, name="Ramp").go(270, name="Main"))
    return case(leg, "Around a roundabout and off it over a ramp: one roundabout with its ramp.", [
        header(), departure(),
        item("RoundaboutRamp", 10, (2, 0.0), (5, 1.0), "ManeuverSkipRoundaboutRamp", ROUNDABOUT, ROUNDABOUT_TYPE),
        item("SimpleTurn", 10, (6, 0.0), (6, 1.0), "ManeuverTurnOntoLocalRoad", TURN, 0),
        footer(6)])


def ferry():
    # Onto a ferry and off it: simple turns (name changes) and ferry items
    # at 2 (entering) and 3 (leaving). Priority 1: each ferry item restricts
    # the simple turn with it. Entering takes the ferry instruction with its
    # keyed second string; leaving fails it (no ferry at 3) and takes the
    # end of the ferry, a turn.
    leg = Leg().go(0, name="Main").go(0, road_class=4, name="Ferry").go(0, name="Main").go(0, name="Main")
    return case(leg, "Across a ferry: its start and its end.", [
        header(), departure(),
        item("Ferry", 10, (2, 0.0), (2, 1.0), "ManeuverFerry", FERRY, FERRY_TYPE, "ManeuverFerryBypass"),
        item("Ferry", 10, (3, 0.0), (4, 1.0), "ManeuverEndOfFerry", TURN, 0),
        footer(4)])


def turn_after_stop():
    # A leg starting on an edge, a ramp, then a turn onto Main St: the first
    # stop (class 1), the departure and the ramp run all begin at (0, 0.0);
    # the simple turn (a name change) at 1 is the ramp's continuation and
    # stays. Priority 2: the stop merges the ramp and reaches to (0, 1.0).
    # Priority 3: the stop, now reaching the turn, replaces it by
    # TurnAfterStop, a name change onto a local road. The stop keeps its
    # stretch; the departure ends where the turn begins.
    leg = Leg().go(0, road_class=3, name="Ramp").go(90, name="Main").go(90, name="Main")
    fixture = case(leg, "From a stop on a ramp into a turn: the turn after the stop.", [
        item("Stop", 1, (0, 0.0), (0, 1.0), "ManeuverHeader", HEADER, DEPART_TYPE),
        item("Department", 8, (0, 0.0), (0, 1.0), "ManeuverAnyRoad", TURN, 2),
        item("TurnAfterStop", 10, (1, 0.0), (2, 1.0), "ManeuverTurnOntoLocalRoad", TURN, 0),
        footer(2)])
    # No junction element first: the leg starts at the start of the ramp.
    route = fixture["route"]
    route["elements"] = route["elements"][1:]
    route["stops"][0] = {"edge": 1, "position": 0.0}
    return fixture


def crossing_border_and_turn():
    # NA Navigation. Main St north in area A, then Oak Ave east in area B:
    # at element 2 the name changes with a turn of 90 (a SimpleTurn, "@Intersection Or
    # @NameChanged Or ...") and CROSSADMINBORDER changes (a CrossingBorder,
    # "@BorderCrossing"), both at (2, 0.0). No priority 1 rule pairs them;
    # priority 2 "CrossingBorder SimpleTurn eCATMerge CrossingBorderAndTurn"
    # merges the turn, which begins within the border item, into it and
    # keeps the turn's angle, 90, as its merged turn (double property 20).
    # Its instructions: not onto a ferry, so the second,
    # mobManeuverCrossingBorderTurn, a turn of maneuver type 0. It ends at
    # the leg's end, where the footer is.
    leg = Leg().go(0, name="Main").go(90, name="Oak").go(90, name="Oak")
    fixture = case(leg, "From Main St in one area right onto Oak Ave in the next: one border crossing with its turn.", [
        header("mob"), departure("mob"),
        dict(item("CrossingBorderAndTurn", 10, (2, 0.0), (3, 1.0), "mobManeuverCrossingBorderTurn", TURN, 0),
             double={"20": 90.0}),
        footer(3, "mob")], style="NA Navigation")
    return with_admin_areas(fixture, ["A", "B", "B"])


def crossing_border():
    # NA Navigation. Straight on along Main St from area A into area B:
    # no intersection, no name change, no turn, so no SimpleTurn; the
    # CrossingBorder at element 2 stands alone and takes its evaluator's
    # second instruction, mobManeuverCrossingBorder.
    leg = Leg().go(0, name="Main").go(0, name="Main").go(0, name="Main")
    fixture = case(leg, "Straight on along Main St into the next area: a border crossing alone.", [
        header("mob"), departure("mob"),
        item("CrossingBorder", 10, (2, 0.0), (3, 1.0), "mobManeuverCrossingBorder", TURN, 0),
        footer(3, "mob")], style="NA Navigation")
    return with_admin_areas(fixture, ["A", "B", "B"])


# NA Campus: a departure outside a building ("Not checkValue(CROSSADMINBORDER,
# eNull)" fails) is campusManeuverDepartWalkway.
def campus_departure():
    return departure("campus", "ManeuverDepartWalkway")


def campus_case(leg, comment, expected, areas):
    return with_admin_areas(case(leg, comment, expected, style="NA Campus"), areas)


def door():
    # NA Campus. Along Walk from outside (no area) through a door into
    # Hall (area "Hall") and on. The door is the name of the junction
    # between elements 1 and 2. Recognized: the door passage at (2, 0.0)
    # (class 3, maneuver type 31), entering the building (no area before,
    # one after: transition 1, int property 7); the EnterBuilding event
    # (class 11, "@BorderCrossing") there too. The name never changes and
    # the way runs straight: no simple turns. No conflict rule pairs the two
    # (and the departure at element 1 lies outside the door's stretch).
    # Instructions: the door has no last road (int property 13), so not
    # campusManeuverDoor but campusManeuverDoorTo, a passage; the event
    # enters a building (an area after): campusEventEnterBuilding. Order at
    # (2, 0.0): class 3 before class 11. Ends: the event keeps its own,
    # the door reaches the footer's position at the leg's end, and the
    # departure ends at the end of element 1.
    leg = Leg().go(0, name="Walk").go(0, name="Walk").go(0, name="Walk")
    fixture = campus_case(leg, "Along a walkway through a door into a building.", [
        header("campus"), campus_departure(),
        dict(item("DoorPassage", 3, (2, 0.0), (3, 1.0), "campusManeuverDoorTo", PASSAGE, PASSAGE_TYPE),
             int={"7": 1}),
        item("EnterBuilding", 11, (2, 0.0), (2, 0.0), "campusEventEnterBuilding", EVENT, 0),
        footer(3, "campus")], [None, "Hall", "Hall"])
    # The door: the junction between elements 1 and 2, named by the same
    # name field as the edges.
    fixture["fields"]["City_ND_Junctions"] = {"Base": 8}
    fixture["street_name_fields"]["City_ND_Junctions"] = [{"street_name": "Base"}]
    fixture["junction_fields"] = [{}, {"fields": {"Base": "Door 1"}}]
    return fixture


def elevation():
    # NA Campus. Walk north, two stairs elements (class 12, named Stairs)
    # east, Walk south. Recognized: the stairs run at 2 (class 10, maneuver
    # type 30, from (2, 0.0) to its last element's start (3, 0.0)); simple
    # turns where the name changes, at 2 and 4 (Walk to Stairs, Stairs to
    # Walk). Priority 1 "Elevation SimpleTurn eCATRestrict" removes the
    # turn at 2, which begins within the run; the one at 4 lies beyond the
    # run's last element and stays. Instructions: the run's only one,
    # campusManeuverElevation (its type 30 kept); the turn at 4 turns by 90
    # outside any building and not off an elevator:
    # campusManeuverTurnToWalkway. Ends: the turn to the leg's end, the run
    # to the end of element 3.
    leg = (Leg().go(0, name="Walk").go(90, road_class=STAIRS, name="Stairs").go(90, road_class=STAIRS, name="Stairs")
           .go(180, name="Walk"))
    return campus_case(leg, "Up a flight of stairs between two walkways.", [
        header("campus"), campus_departure(),
        item("Elevation", 10, (2, 0.0), (3, 1.0), "campusManeuverElevation", ELEVATION, STAIRS_TYPE),
        item("SimpleTurn", 10, (4, 0.0), (4, 1.0), "campusManeuverTurnToWalkway", TURN, 0),
        footer(4, "campus")], [None] * 4)


def turning_arc_double_turn():
    # NA Campus. Walk north, two turning arcs one after the other (class
    # 11, each bending by 90: north to east, east to south), Walk south.
    # Recognized: a turning arc at 2 from (2, 0.0) to (3, 0.0) and one at 3
    # from (3, 0.0) to (4, 0.0), their turn angles the curve angles (90).
    # Priority 2 "TurningArc TurningArc eCATMerge DoubleTurn
    # SecondTurningArc": the second begins at the first's end, so it is
    # merged: a DoubleTurn to (4, 0.0), the origin giving int property 6 =
    # trunc(4.0) = 4 and the merge the second arc's angle as double
    # property 20. The fused item is made anew, maneuver type 0, and the
    # complex instruction's default type is 0 too. Its instruction:
    # campusManeuverDoubleTurn. It ends at the leg's end.
    leg = (Leg().go(0, name="Walk").go(0, road_class=TURNING_ARC, name="Walk", shape=(0, 90))
           .go(90, road_class=TURNING_ARC, name="Walk", shape=(90, 180)).go(180, name="Walk"))
    return campus_case(leg, "Two turning arcs in a row: one double turn.", [
        header("campus"), campus_departure(),
        dict(item("DoubleTurn", 10, (2, 0.0), (4, 1.0), "campusManeuverDoubleTurn", COMPLEX, 0),
             int={"6": 4}, double={"20": 90.0}),
        footer(4, "campus")], [None] * 4)


def main():
    cases = {"right_turn": right_turn(), "uturn_via_ramp": uturn_via_ramp(), "complex_turn": complex_turn(),
             "fork": fork(), "roundabout_ramp": roundabout_ramp(), "ferry": ferry(),
             "turn_after_stop": turn_after_stop(), "crossing_border_and_turn": crossing_border_and_turn(),
             "crossing_border": crossing_border(), "door": door(), "elevation": elevation(),
             "turning_arc_double_turn": turning_arc_double_turn()}
    maneuvers.write_cases(HERE, cases)


if __name__ == "__main__":
    main()
