qb_fuzz_target(mapi_records SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/mapi_records_fuzz.cpp DEPS qb_mapi)
