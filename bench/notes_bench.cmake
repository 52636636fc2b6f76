qb_bench(notes SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/notes_bench.cpp DEPS qb_lotus qb_platform_notes)
target_compile_definitions(bench_notes PRIVATE QB_AGENT_DIR="${CMAKE_BINARY_DIR}/bin")
add_dependencies(bench_notes qb_notes_addr_agent qb_noteskit_lib)
