qb_fuzz_target(registry SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/registry_fuzz.cpp DEPS qb_platform_win)
