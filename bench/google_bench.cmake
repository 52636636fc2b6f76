qb_bench(google SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/google_bench.cpp DEPS qb_google)
