qb_fuzz_target(synchis SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/synchis_fuzz.cpp DEPS qb_model)
