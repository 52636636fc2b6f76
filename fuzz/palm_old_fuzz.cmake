qb_fuzz_target(palm_old SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/palm_old_fuzz.cpp DEPS qb_palm)
