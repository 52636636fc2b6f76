qb_bench(mapi SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mapi_bench.cpp DEPS qb_mapi)
