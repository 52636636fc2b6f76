qb_fuzz_target(agent_params SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/agent_params_fuzz.cpp DEPS qb_agent)
