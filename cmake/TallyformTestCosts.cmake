# The GoogleTest cases that take longest, with the seconds one took on two
# processors (a ctest run's Testing/Temporary/CTestCostData.txt). CTest starts
# higher costs first; a fresh build folder has no measured costs, so without
# these a case of half a minute may start last and hold up the whole run.
# Every case of an executable is discovered when ctest runs; the properties
# script of the executable (_tf_discover_gtests) includes this file and gives
# the cases listed here their COST. A case that is renamed loses its cost and
# nothing else.
set(tallyform_cost_Geodesic_bufferer_oracle.polyline_and_polygon_buffers_lie_within_the_distance_and_cover_the_input 38)
set(tallyform_cost_Records/Street_data_large.a_generated_locator_reads_back_records_all_over_the_file/1 17)
set(tallyform_cost_Shapefile_oracle.layers_written_by_ogr2ogr_read_as_gdal_and_shapelib_read_them 12)
set(tallyform_cost_Directions_bad_input.every_prefix_of_na_campus 8)
set(tallyform_cost_Operator_generalize_oracle.keeps_the_vertices_geos_keeps_on_long_periodic_lines 8)
set(tallyform_cost_Directions_bad_input.every_prefix_of_na_plenar 6)
set(tallyform_cost_Bufferer_geos_oracle.crowded_pieces_agree_within_the_chord_deviation 6)
set(tallyform_cost_Directions_bad_input.every_prefix_of_na_navigation 6)
set(tallyform_cost_NetworkRequestTest.DeadlineEndsATrickledReply 6)
