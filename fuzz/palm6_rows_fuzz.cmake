qb_fuzz_target(palm6_rows SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/palm6_rows_fuzz.cpp DEPS qb_palm qb_model qb_palm6db SQLite::SQLite3)
