qb_fuzz_target(palm41 SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/palm41_fuzz.cpp DEPS qb_palm)
