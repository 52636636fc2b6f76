qb_fuzz_target(google_recurrence SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/google_recurrence_fuzz.cpp DEPS qb_google)
