qb_bench(palm_old SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/palm_old_bench.cpp DEPS qb_palm)
set_target_properties(bench_palm_old PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
