qb_fuzz_target(notes_items SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/notes_items_fuzz.cpp DEPS qb_lotus_db qb_platform_notes)
