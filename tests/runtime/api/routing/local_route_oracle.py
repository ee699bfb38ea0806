"""The local route tests' oracle, on networkx.

    local_route_oracle.py FILE   FILE holds {"edges": [[from, to, minutes
        along or null when prohibited, minutes against or null, meters], ...],
        "junction_costs": [...] (by junction - 1), "routes": [[[edge index,
        fraction along the edge] or {"junction": number}, ...], ...],
        "blocked": [[edge index, ...] per route] (optional: edges closed
        both ways for that route), "best_sequence": true (optional: each
        route's stops after its first in the order of least total)}. Each leg is the cheapest path by minutes
        between consecutive stops (a junction's cost is paid on arriving at
        it, U-turns allowed at junctions); a stop on a junction is that node
        of the graph, left and reached by any of its edges. Printed per
        route as {"minutes": [cumulative minutes at each stop], "meters":
        total}, or {"minutes": null} when a leg has no path; with
        "best_sequence" also "order", the stops' indices in that order, and
        "orders", every order with its cumulative minutes.
"""

import itertools
import json
import sys

import networkx


def base_graph(edges, junction_costs, blocked=()):
    graph = networkx.DiGraph()
    for index, (a, b, along, against, meters) in enumerate(edges):
        if index in blocked:
            continue
        if along is not None:
            graph.add_edge(("j", a), ("j", b), minutes=along + junction_costs[b - 1], meters=meters)
        if against is not None:
            graph.add_edge(("j", b), ("j", a), minutes=against + junction_costs[a - 1], meters=meters)
    return graph


def leg(graph, edges, junction_costs, origin, destination):
    leg_graph = graph.copy()
    if isinstance(origin, dict):
        source = ("j", origin["junction"])
    else:
        source = "origin"
        a, b, along, against, meters = edges[origin[0]]
        t = origin[1]
        if along is not None:
            leg_graph.add_edge("origin", ("j", b), minutes=(1 - t) * along + junction_costs[b - 1],
                               meters=(1 - t) * meters)
        if against is not None:
            leg_graph.add_edge("origin", ("j", a), minutes=t * against + junction_costs[a - 1], meters=t * meters)
    if isinstance(destination, dict):
        target = ("j", destination["junction"])
    else:
        target = "destination"
        c, d, along, against, meters = edges[destination[0]]
        u = destination[1]
        if along is not None:
            leg_graph.add_edge(("j", c), "destination", minutes=u * along, meters=u * meters)
        if against is not None:
            leg_graph.add_edge(("j", d), "destination", minutes=(1 - u) * against, meters=(1 - u) * meters)
    path = networkx.dijkstra_path(leg_graph, source, target, weight="minutes")
    steps = list(zip(path, path[1:]))
    return (sum(leg_graph[p][q]["minutes"] for p, q in steps), sum(leg_graph[p][q]["meters"] for p, q in steps))


def route(graph, edges, junction_costs, stops):
    cumulative = [0.0]
    meters = 0.0
    for origin, destination in zip(stops, stops[1:]):
        minutes, length = leg(graph, edges, junction_costs, origin, destination)
        cumulative.append(cumulative[-1] + minutes)
        meters += length
    return {"minutes": cumulative, "meters": meters}


def main():
    with open(sys.argv[1], encoding="utf-8") as file:
        problem = json.load(file)
    edges = problem["edges"]
    junction_costs = problem["junction_costs"]
    blocked = problem.get("blocked", [[] for _ in problem["routes"]])
    answers = []
    for stops, closed in zip(problem["routes"], blocked):
        graph = base_graph(edges, junction_costs, set(closed))
        orders = [list(range(len(stops)))]
        if problem.get("best_sequence"):
            orders = [[0] + list(rest) for rest in itertools.permutations(range(1, len(stops)))]
        best = None
        every = []
        try:
            for order in orders:
                answer = route(graph, edges, junction_costs, [stops[i] for i in order])
                every.append({"order": order, "minutes": answer["minutes"]})
                if best is None or answer["minutes"][-1] < best["minutes"][-1]:
                    best = dict(answer, order=order)
        except (networkx.NetworkXNoPath, networkx.NodeNotFound):
            best = {"minutes": None}
        if problem.get("best_sequence") and best["minutes"] is not None:
            best["orders"] = every
        answers.append(best)
    json.dump(answers, sys.stdout)


if __name__ == "__main__":
    main()
