#include "peer_test.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "linux/launch_support.h"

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
  // QApplication needs argc and argv for its whole life, so they are members declared before
  // application_, which is destroyed ahead of them.
  char name_[10] = "peer_test";
  char* argv_[2] = {name_, nullptr};
  int argc_ = 1;
  std::unique_ptr<qt::Application> application_;
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

qt::Application& TestApplication() { return *g_application; }

HelpViewer::HelpViewer(Runtime& runtime) : runtime_(runtime) {
  const std::string home = std::getenv("HOME");
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string applications = (data ? data : home + "/.local/share") + "/applications";
  std::filesystem::create_directories(applications);
  entry_ = applications + "/poko-test-viewer.desktop";
  defaults_ = (config ? config : home + "/.config") + "/mimeapps.list";
  record_ = home + "/recorder.out";
  test::WriteFile(entry_, "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" +
                              test::kRecorder + " %f\nMimeType=text/html;\n");
  test::WriteFile(defaults_, "[Default Applications]\ntext/html=poko-test-viewer.desktop\n");
  runtime_.SetHelpFile(kHelpFile);
}

HelpViewer::~HelpViewer() {
  runtime_.SetHelpFile("");
  std::error_code ignored;
  for (const std::string& path : {entry_, defaults_, record_})
    std::filesystem::remove(path, ignored);
}

std::optional<std::vector<std::string>> HelpViewer::AwaitStart() {
  std::optional<std::vector<std::string>> argv;
  // The viewer starts in a process of its own: the test's events go on meanwhile.
  if (QTest::qWaitFor([&] { return std::filesystem::exists(record_); }, 10000)) {
    if (const std::optional<test::Record> record = test::AwaitRecord(record_)) argv = record->argv;
  }
  // With the record gone, the next call waits for a new start instead of returning this one again.
  std::error_code ignored;
  std::filesystem::remove(record_, ignored);
  return argv;
}

}  // namespace poko::peer_test
