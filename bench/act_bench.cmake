qb_bench(act SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/act_bench.cpp DEPS qb_act)
