qb_fuzz_target(version SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/version_fuzz.cpp DEPS qb_misc qb_platform_win)
