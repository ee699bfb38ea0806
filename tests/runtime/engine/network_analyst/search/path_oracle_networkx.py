#!/usr/bin/env python3
"""The path oracle's pairs again, by networkx: runs the search tests' grid
cases with their line graphs exported, then finds each pair's least-key path
with nx.dijkstra_path on the same arcs and compares its plain cost with the
search's, and "no path" with "no path"."""

import glob
import os
import subprocess
import sys
import tempfile

import networkx as nx


def check(path):
    graph = nx.DiGraph()
    agreeing = pairs = 0
    with open(path) as lines:
        header = next(lines).split()
        target = int(header[1]) - 1
        pair_arcs = None
        answer = None

        def compare():
            nonlocal agreeing, pairs
            if answer is None:
                return
            for a, b, key, cost in pair_arcs:
                graph.add_edge(a, b, key=key, cost=cost)
            try:
                nodes = nx.dijkstra_path(graph, 0, target, weight="key")
                expected = sum(graph[a][b]["cost"] for a, b in zip(nodes, nodes[1:]))
            except nx.NetworkXNoPath:
                expected = None
            except nx.NodeNotFound:
                expected = None
            found, cost = answer
            same = (expected is not None) == found and (
                not found or abs(cost - expected) <= 1e-9 * max(1.0, expected))
            if not same:
                print(f"{os.path.basename(path)} pair {pairs}: search {found} {cost}, networkx {expected}")
            agreeing += same
            pairs += 1
            # The source, the origin's partial edges and the target.
            graph.remove_nodes_from([0, target - 2, target - 1, target])

        for line in lines:
            fields = line.split()
            if fields[0] == "pair":
                compare()
                answer = (fields[1] == "1", float(fields[2]))
                pair_arcs = []
            elif answer is None:
                graph.add_edge(int(fields[0]), int(fields[1]), key=float(fields[2]), cost=float(fields[3]))
            else:
                pair_arcs.append((int(fields[0]), int(fields[1]), float(fields[2]), float(fields[3])))
        compare()
    return agreeing, pairs


def main():
    tests = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, TALLYFORM_PATH_ORACLE_EXPORT=folder)
        subprocess.run([tests, "--gtest_filter=Grids/Path_oracle.*"], env=env, check=True,
                       stdout=subprocess.DEVNULL)
        total = agreeing = 0
        for path in sorted(glob.glob(os.path.join(folder, "*.txt"))):
            a, p = check(path)
            agreeing += a
            total += p
    print(f"networkx agrees on {agreeing} of {total} pairs")
    if total != 500 or agreeing != total:
        sys.exit(1)


if __name__ == "__main__":
    main()
