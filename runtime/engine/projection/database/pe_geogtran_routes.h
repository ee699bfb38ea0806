#pragma once

#include <vector>

struct pe_geogtran_candidate;

// One path of an area list before the area is considered: its steps as
// positions among the routes' candidates with their directions (0 forward,
// 1 reverse); a path of one step has no second (-1).
struct pe_geogtran_route
{
    int first;
    int first_direction;
    int second;
    int second_direction;
};

// The paths of one or two steps between two geographic names. Which
// candidates a path pairs depends on the names and on the steps' own
// extents only, so the paths are worked out once for a pair of names and
// an area then drops those with a step outside it: what is left comes in
// the order a search over only the candidates that meet the area gives.
struct pe_geogtran_routes
{
    std::vector<const pe_geogtran_candidate*> candidates; // those a path uses, in database order
    std::vector<pe_geogtran_route> routes; // in the order the list builds its paths
};

// first, second: the geographic names ("" for none); fitting: the
// candidates that fit them, in database order. Two steps are tried only
// when both names are given, through a middle system whose candidates'
// extents overlap.
pe_geogtran_routes pe_geogtran_routes_between(
    const std::vector<const pe_geogtran_candidate*>& fitting, const char* first, const char* second);
