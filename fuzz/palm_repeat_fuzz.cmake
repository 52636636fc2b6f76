qb_fuzz_target(palm_repeat SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/palm_repeat_fuzz.cpp DEPS qb_palm)
