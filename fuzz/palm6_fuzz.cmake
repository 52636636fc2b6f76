qb_fuzz_target(palm6 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/palm6_fuzz.cpp DEPS qb_palm)
