qb_fuzz_target(wait_status SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/wait_status_fuzz.cpp DEPS qb_widgets)
