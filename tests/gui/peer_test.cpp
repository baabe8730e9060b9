#include "peer_test.h"

#include <memory>
#include <string>

namespace poko::peer_test {

namespace {

qt::Application* g_application = nullptr;

class GuiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_EQ(qt::DisplayProblem(), "") << "run me through tests/harness/with_display.sh";
    application_ = std::make_unique<qt::Application>(argc_, argv_);
    g_application = application_.get();
  }
  void TearDown() override {
    g_application = nullptr;
    application_.reset();
  }

 private:
  char name_[10] = "peer_test";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  std::unique_ptr<qt::Application> application_;
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

qt::Application& TestApplication() { return *g_application; }

}  // namespace poko::peer_test
