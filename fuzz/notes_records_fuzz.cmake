qb_fuzz_target(notes_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/notes_records_fuzz.cpp DEPS qb_lotus)
