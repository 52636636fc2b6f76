qb_fuzz_target(variant SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/variant_fuzz.cpp DEPS qb_platform_com)
