qb_bench(match SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/match_bench.cpp DEPS qb_model)
