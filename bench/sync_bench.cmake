# The end-to-end benchmark of a synchronisation (its own main: it prints a
# table and runs each step in a process of its own).
add_executable(bench_sync ${CMAKE_CURRENT_SOURCE_DIR}/sync_bench.cpp)
target_link_libraries(bench_sync PRIVATE qb_olpd qb_standin_outlookapp qb_standin_outlook qb_palm6db
                      benchmark::benchmark)
set_target_properties(bench_sync PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_dependencies(bench_sync ${QB_MAPI_AGENTS})

# The steps that grew with the square of the records, each alone.
qb_bench(sync_parts SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sync_parts_bench.cpp
         DEPS qb_core qb_palm qb_outlook qb_palm6db qb_standin_outlookapp qb_standin_outlook qb_platform_com)
