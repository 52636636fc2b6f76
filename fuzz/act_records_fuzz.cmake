qb_fuzz_target(act_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/act_records_fuzz.cpp DEPS qb_act)
