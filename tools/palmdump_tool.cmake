qb_tool(palmdump SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/palmdump.cpp DEPS qb_palm qb_palm6dump)
