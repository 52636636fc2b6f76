qb_fuzz_target(google_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/google_records_fuzz.cpp DEPS qb_google)
