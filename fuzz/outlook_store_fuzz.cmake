qb_fuzz_target(outlook_store SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/outlook_store_fuzz.cpp DEPS qb_standin_outlook SQLite::SQLite3)
