qb_tool(palmdump SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/palmdump.cpp ${CMAKE_CURRENT_SOURCE_DIR}/palmdump_common.cpp
        DEPS qb_palm qb_model qb_palm6dump)
