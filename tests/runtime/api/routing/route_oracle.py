"""The routing tests' oracle, on networkx.

    route_oracle.py network SEED SIZE      a street network on a jittered
        SIZE x SIZE grid of junctions: edges to the right and upward
        neighbours with "Minutes" (length over a random speed) and "Meters",
        every seventh a one-way street, each with a name; printed as
        {"nodes": [[id, x, y], ...], "edges": [...]}
    route_oracle.py routes NETWORK ROUTES  for each route (a list of junction
        ids) the shortest paths by Minutes between consecutive stops over the
        network (one-way streets honoured): {"minutes", "meters", "streets"}
        per route, "streets" the number of street edges along the paths
    route_oracle.py closest NETWORK PROBLEMS  for each problem {"incidents",
        "facilities" (junction ids), "cutoff", "count"} the facility indexes
        of each incident, cheapest first, within the cutoff and count
    route_oracle.py areas NETWORK PROBLEMS  for each problem {"facility",
        "breaks"} the junctions within each break, sorted
"""

import json
import math
import random
import sys

import networkx


def make_network(seed, size):
    rng = random.Random(seed)
    nodes = []
    for row in range(size):
        for column in range(size):
            nodes.append([row * size + column, column * 0.01 + rng.uniform(-0.003, 0.003),
                          row * 0.01 + rng.uniform(-0.003, 0.003)])
    edges = []
    for row in range(size):
        for column in range(size):
            a = row * size + column
            for b in ([a + 1] if column + 1 < size else []) + ([a + size] if row + 1 < size else []):
                (_, ax, ay), (_, bx, by) = nodes[a], nodes[b]
                meters = math.hypot(bx - ax, by - ay) * 111320.0
                minutes = meters / (rng.uniform(20, 60) * 1000.0 / 60.0)
                one_way = len(edges) % 7 == 3
                edges.append({"from": a, "to": b, "Minutes": minutes, "Meters": meters, "oneway": one_way,
                              "name": "Street %d" % len(edges)})
    return {"nodes": nodes, "edges": edges}


def graph_of(network):
    graph = networkx.DiGraph()
    for edge in network["edges"]:
        pairs = [(edge["from"], edge["to"])]
        if not edge["oneway"]:
            pairs.append((edge["to"], edge["from"]))
        for a, b in pairs:
            graph.add_edge(a, b, Minutes=edge["Minutes"], Meters=edge["Meters"])
    return graph


def route_totals(graph, stops):
    minutes = meters = 0.0
    streets = 0
    for a, b in zip(stops, stops[1:]):
        path = networkx.dijkstra_path(graph, a, b, weight="Minutes")
        for u, v in zip(path, path[1:]):
            minutes += graph[u][v]["Minutes"]
            meters += graph[u][v]["Meters"]
            streets += 1
    return {"minutes": minutes, "meters": meters, "streets": streets}


def closest(graph, problem):
    answer = []
    for incident in problem["incidents"]:
        costs = networkx.single_source_dijkstra_path_length(graph, incident, weight="Minutes")
        found = sorted((costs[f], i) for i, f in enumerate(problem["facilities"])
                       if f in costs and costs[f] <= problem["cutoff"])
        answer.append([i for _, i in found[:problem["count"]]])
    return answer


def areas(graph, problem):
    costs = networkx.single_source_dijkstra_path_length(graph, problem["facility"], weight="Minutes")
    return [sorted(n for n, c in costs.items() if c <= high) for high in problem["breaks"]]


if __name__ == "__main__":
    if sys.argv[1] == "network":
        json.dump(make_network(int(sys.argv[2]), int(sys.argv[3])), sys.stdout)
    else:
        with open(sys.argv[2], encoding="utf-8") as f:
            network = json.load(f)
        with open(sys.argv[3], encoding="utf-8") as f:
            problems = json.load(f)
        graph = graph_of(network)
        solve = {"routes": route_totals, "closest": closest, "areas": areas}[sys.argv[1]]
        json.dump([solve(graph, problem) for problem in problems], sys.stdout)
