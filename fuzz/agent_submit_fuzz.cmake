qb_fuzz_target(agent_submit SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/agent_submit_fuzz.cpp
               DEPS qb_standin_agentkit qb_mapi_records qb_google_records qb_platform_win)
