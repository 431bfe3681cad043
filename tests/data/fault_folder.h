// A test with a new empty folder of its own, removed with everything in it after the test.
#pragma once

#include "fault_account.h"

#include <gtest/gtest.h>

#include <string>

class FaultFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = FaultMakeFolder();
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override { FaultRemoveFolder(folder_); }

    std::string folder_;
};
