// A test suite on an Xvfb with openbox of its own, shared by its tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>

#include "x_server.h"

namespace poko::test {

class OpenboxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = std::make_unique<XServer>(XServer::WindowManager::kOpenbox);
  }
  static void TearDownTestSuite() { server_.reset(); }

  // Points DISPLAY at the server; a test whose server is not ready fails here.
  void SetUp() override {
    ASSERT_TRUE(server_->ready()) << server_->failure();
    setenv("DISPLAY", server_->display().c_str(), 1);
  }

  static inline std::unique_ptr<XServer> server_;
};

}  // namespace poko::test
