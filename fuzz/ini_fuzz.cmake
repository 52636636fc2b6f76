qb_fuzz_target(ini SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ini_fuzz.cpp DEPS qb_platform_win)
