# The account under test that the file-damage, save-fault, save-kill and round-trip tests share
# with the fuzz target.
target_sources(twk_data_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/fault_account.cpp)
