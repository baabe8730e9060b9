#include "platform/linux/icon_shell.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/icon_table.h"

namespace {

namespace fs = std::filesystem;
using poko::HICON;
using poko::IconTable;
using poko::Picture;
using poko::host::IconShell;

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kGreen = 0xFF00FF00;
constexpr std::uint32_t kBlue = 0xFF0000FF;
constexpr std::uint32_t kYellow = 0xFFFFFF00;
constexpr std::uint32_t kCyan = 0xFF00FFFF;
constexpr std::uint32_t kMagenta = 0xFFFF00FF;
constexpr std::uint32_t kOrange = 0xFFFF8000;
constexpr std::uint32_t kPurple = 0xFF800080;
constexpr std::uint32_t kTeal = 0xFF008080;
constexpr std::uint32_t kOlive = 0xFF808000;
constexpr std::uint32_t kMaroon = 0xFF800000;
constexpr std::uint32_t kPink = 0xFFFF80C0;

QImage Solid(std::uint32_t argb, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor::fromRgba(argb));
  return image;
}

void WriteImage(const fs::path& path, std::uint32_t argb, int width = 32, int height = 32,
                const char* format = nullptr) {
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(Solid(argb, width, height).save(QString::fromStdString(path.string()), format))
      << path;
}

void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

void WriteProgram(const fs::path& path) {
  WriteText(path, "#!/bin/sh\n");
  fs::permissions(path, fs::perms::owner_all);
}

QByteArray Png(std::uint32_t argb, int size) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  Solid(argb, size, size).save(&buffer, "PNG");
  return bytes;
}

// An ICO file holding one PNG image for each (colour, size), in that order.
void WriteIcoOfSizes(const fs::path& path,
                     const std::vector<std::pair<std::uint32_t, int>>& images) {
  const auto le16 = [](QByteArray& out, int v) {
    out.append(static_cast<char>(v & 0xFF)).append(static_cast<char>((v >> 8) & 0xFF));
  };
  const auto le32 = [&](QByteArray& out, int v) {
    le16(out, v & 0xFFFF);
    le16(out, (v >> 16) & 0xFFFF);
  };
  QByteArray header, data;
  le16(header, 0);
  le16(header, 1);  // icon
  le16(header, static_cast<int>(images.size()));
  const int data_start = 6 + 16 * static_cast<int>(images.size());
  for (const auto& [argb, size] : images) {
    const QByteArray png = Png(argb, size);
    header.append(static_cast<char>(size)).append(static_cast<char>(size));
    header.append('\0').append('\0');  // no palette, reserved
    le16(header, 1);                   // planes
    le16(header, 32);                  // bits per pixel
    le32(header, static_cast<int>(png.size()));
    le32(header, data_start + static_cast<int>(data.size()));
    data.append(png);
  }
  QFile file(QString::fromStdString(path.string()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(header + data);
}

class IconShellTest : public ::testing::Test {
 protected:
  // Everything the lookups read lives in one temporary folder, set up before
  // GLib and Qt read the XDG folders for the first time.
  static void SetUpTestSuite() {
    char pattern[] = "/tmp/poko-icons-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    const fs::path home = root_ / "home";
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_ / "share").c_str(), 1);
    setenv("PATH", ((root_ / "bin").string() + ":" + getenv("PATH")).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    fs::create_directories(root_ / "runtime");
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
    MakeFixtures();
    app_ = std::make_unique<QGuiApplication>(argc_, argv_);
  }

  static void TearDownTestSuite() {
    app_.reset();
    fs::remove_all(root_);
  }

  static void MakeFixtures() {
    const fs::path home = root_ / "home";
    const fs::path images = root_ / "images";
    WriteImage(images / "red.png", kRed);
    WriteImage(images / "LOUD.PNG", kGreen, 32, 32, "PNG");
    WriteImage(images / "wide.png", kGreen, 64, 32);
    WriteImage(images / "small.png", kOrange, 16, 16);
    WriteText(images / "blue.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
              R"(<rect width="64" height="64" fill="#0000ff"/></svg>)");
    WriteImage(images / "yellow.xpm", kYellow);
    WriteImage(images / "cyan.ico", kCyan);
    WriteImage(images / "magenta.bmp", kMagenta);
    WriteImage(images / "purple.png", kPurple);
    WriteIcoOfSizes(images / "sizes.ico", {{kRed, 16}, {kBlue, 48}, {kGreen, 128}});
    WriteText(images / "broken.png", "not a picture");
    WriteText(images / "notes.txt", "hello");

    const fs::path library = root_ / "library";
    WriteImage(library / "b.png", kGreen);
    WriteImage(library / "a.xpm", kRed);
    WriteImage(library / "C.bmp", kBlue);  // capitals sort first
    WriteText(library / "readme.txt", "not an icon");
    fs::create_directories(library / "d.png");
    fs::create_directories(root_ / "empty");

    const fs::path hicolor = root_ / "share/icons/hicolor";
    WriteText(hicolor / "index.theme",
              "[Icon Theme]\nName=Hicolor\nDirectories=32x32/apps\n\n"
              "[32x32/apps]\nSize=32\nContext=Applications\nType=Threshold\n");
    WriteImage(hicolor / "32x32/apps/poko-theme.png", kYellow);
    WriteImage(hicolor / "32x32/apps/poko-named.png", kPink);
    WriteImage(root_ / "share/pixmaps/poko-pixmap.xpm", kOrange);
    // The theme of the generic icons, which hicolor lacks.
    const fs::path fallback = root_ / "share/icons/Adwaita";
    WriteText(fallback / "index.theme",
              "[Icon Theme]\nName=Adwaita\nInherits=hicolor\n"
              "Directories=16x16/mimetypes,48x48/mimetypes,scalable/mimetypes,32x32/apps\n\n"
              "[16x16/mimetypes]\nSize=16\nType=Fixed\n\n"
              "[48x48/mimetypes]\nSize=48\nType=Fixed\n\n"
              "[scalable/mimetypes]\nSize=16\nMinSize=8\nMaxSize=512\nType=Scalable\n\n"
              "[32x32/apps]\nSize=32\nType=Fixed\n");
    WriteImage(fallback / "16x16/mimetypes/application-x-executable.png", kMaroon, 16, 16);
    WriteImage(fallback / "48x48/mimetypes/application-x-executable.png", kTeal, 48, 48);
    WriteImage(fallback / "48x48/mimetypes/text-x-generic.png", kOlive, 48, 48);
    WriteImage(fallback / "16x16/mimetypes/image-x-generic.png", kMaroon, 16, 16);
    WriteText(fallback / "scalable/mimetypes/image-x-generic.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
              R"(<rect width="16" height="16" fill="#0000ff"/></svg>)");
    WriteImage(fallback / "32x32/apps/poko-named.png", kMaroon);
    // The system's file types, with applications and defaults of our own.
    fs::create_directory_symlink("/usr/share/mime", root_ / "share/mime");
    WriteText(images / "page.html", "<html><body>hello</body></html>\n");
    WriteText(images / "anim.gif", "GIF89a");

    const fs::path entries = root_ / "entries";
    const auto entry = [](const std::string& lines) {
      return "[Desktop Entry]\nType=Application\nName=Test\n" + lines;
    };
    WriteText(entries / "absolute.desktop",
              entry("Exec=true\nIcon=" + (images / "red.png").string() + "\n"));
    WriteText(entries / "themed.desktop", entry("Exec=true\nIcon=poko-theme\n"));
    WriteText(entries / "themed-extension.desktop", entry("Exec=true\nIcon=poko-theme.png\n"));
    WriteText(entries / "pixmap.desktop", entry("Exec=true\nIcon=poko-pixmap\n"));
    WriteText(entries / "unknown-name.desktop", entry("Exec=true\nIcon=poko-nowhere\n"));
    WriteText(entries / "gone-path.desktop",
              entry("Exec=true\nIcon=" + (root_ / "gone.png").string() + "\n"));
    WriteText(entries / "no-icon.desktop", entry("Exec=true\n"));

    const fs::path bin = root_ / "bin";
    for (const char* name : {"poko-full", "poko-bare", "poko-try", "poko-orphan", "poko-named"}) {
      WriteProgram(bin / name);
    }
    fs::create_symlink(bin / "poko-full", bin / "poko-link");
    WriteProgram(root_ / "other/poko-bare");
    const fs::path installed = home / ".local/share/applications";
    WriteText(installed / "poko-full.desktop",
              entry("Exec=\"" + (bin / "poko-full").string() +
                    "\" %U\nIcon=" + (images / "purple.png").string() + "\n"));
    WriteText(installed / "poko-bare.desktop",
              entry("Exec=poko-bare --flag %f\nIcon=poko-theme\n"));
    WriteText(installed / "poko-try.desktop",
              entry("TryExec=poko-try\nExec=env POKO=1 poko-try\nIcon=poko-pixmap\n"));
    WriteText(installed / "poko-browser.desktop",
              entry("Exec=true %U\nMimeType=text/html;\nIcon=poko-theme\n"));
    WriteText(installed / "poko-viewer.desktop", entry("Exec=true %U\nMimeType=image/gif;\n"));
    WriteText(home / ".config/mimeapps.list",
              "[Default Applications]\ntext/html=poko-browser.desktop;\n"
              "image/gif=poko-viewer.desktop;\n");
  }

  static inline fs::path root_;
  static inline int argc_ = 1;
  static inline char arg0_[] = "linux_icon_shell_test";
  static inline char* argv_[] = {arg0_, nullptr};
  static inline std::unique_ptr<QGuiApplication> app_;

  static std::string At(const std::string& relative) { return (root_ / relative).string(); }

  IconTable icons_;
  IconShell shell_{icons_};
};

struct Expect {
  enum Kind { kCount, kIcon, kNone } kind;
  std::uint32_t value = 0;  // the count, or the colour in the middle of the icon
};
constexpr Expect Count(std::uint32_t n) { return {Expect::kCount, n}; }
constexpr Expect Icon(std::uint32_t argb) { return {Expect::kIcon, argb}; }
constexpr Expect kNoIcon{Expect::kNone};

std::uint32_t Middle(const IconTable& table, HICON icon) {
  poko::Surface surface;
  surface.Resize(IconTable::kIconSize, IconTable::kIconSize);
  if (!table.Draw({&surface}, 0, 0, icon)) return 0;
  return surface.pixel(16, 16);
}

TEST_F(IconShellTest, ExtractsFromEveryKindOfSource) {
  struct Case {
    const char* label;
    std::string file;
    int index;
    Expect expect;
  };
  const Case cases[] = {
      {"png count", At("images/red.png"), -1, Count(1)},
      {"png", At("images/red.png"), 0, Icon(kRed)},
      {"png has no second icon", At("images/red.png"), 1, kNoIcon},
      {"negative index other than -1", At("images/red.png"), -2, kNoIcon},
      {"extension in capitals", At("images/LOUD.PNG"), 0, Icon(kGreen)},
      {"svg", At("images/blue.svg"), 0, Icon(kBlue)},
      {"xpm", At("images/yellow.xpm"), 0, Icon(kYellow)},
      {"ico", At("images/cyan.ico"), 0, Icon(kCyan)},
      {"ico of several sizes: the smallest not to enlarge", At("images/sizes.ico"), 0, Icon(kBlue)},
      {"bmp", At("images/magenta.bmp"), 0, Icon(kMagenta)},
      {"small image, enlarged", At("images/small.png"), 0, Icon(kOrange)},
      {"unreadable image is counted", At("images/broken.png"), -1, Count(1)},
      {"unreadable image", At("images/broken.png"), 0, kNoIcon},
      {"library count", At("library"), -1, Count(3)},
      {"library first by byte order", At("library"), 0, Icon(kBlue)},
      {"library second", At("library"), 1, Icon(kRed)},
      {"library third", At("library"), 2, Icon(kGreen)},
      {"library past its end", At("library"), 3, kNoIcon},
      {"empty folder", At("empty"), -1, Count(0)},
      {"entry with a path", At("entries/absolute.desktop"), 0, Icon(kRed)},
      {"entry with a path, count", At("entries/absolute.desktop"), -1, Count(1)},
      {"entry with a theme name", At("entries/themed.desktop"), 0, Icon(kYellow)},
      {"entry with a theme name and extension", At("entries/themed-extension.desktop"), 0,
       Icon(kYellow)},
      {"entry with a name in pixmaps", At("entries/pixmap.desktop"), 0, Icon(kOrange)},
      {"entry with an unknown name", At("entries/unknown-name.desktop"), -1, Count(0)},
      {"entry with a missing path", At("entries/gone-path.desktop"), -1, Count(0)},
      {"entry without icon", At("entries/no-icon.desktop"), -1, Count(0)},
      {"program named by path in Exec", At("bin/poko-full"), 0, Icon(kPurple)},
      {"program reached through a link", At("bin/poko-link"), 0, Icon(kPurple)},
      {"program named bare in Exec", At("bin/poko-bare"), 0, Icon(kYellow)},
      {"program named bare, count", At("bin/poko-bare"), -1, Count(1)},
      {"program named in TryExec", At("bin/poko-try"), 0, Icon(kOrange)},
      {"same bare name off PATH: the generic icon", At("other/poko-bare"), 0, Icon(kTeal)},
      {"program no entry starts: the generic icon, the size not to enlarge", At("bin/poko-orphan"),
       0, Icon(kTeal)},
      {"program no entry starts, count", At("bin/poko-orphan"), -1, Count(1)},
      {"program no entry starts, theme icon of its name", At("bin/poko-named"), 0, Icon(kPink)},
      {"missing file, count", At("nothing-here.png"), -1, Count(0)},
      {"missing file", At("nothing-here.png"), 0, kNoIcon},
      {"text file without an application: its type's generic icon", At("images/notes.txt"), 0,
       Icon(kOlive)},
      {"document of an application with an icon: that program's to show", At("images/page.html"),
       -1, Count(0)},
      {"document of an application without an icon: its type's, scalable preferred",
       At("images/anim.gif"), 0, Icon(kBlue)},
      {"empty name", "", -1, Count(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::size_t icons_before = icons_.size();
    const HICON result = shell_.ExtractIconA(0, c.file, c.index);
    switch (c.expect.kind) {
      case Expect::kCount:
        EXPECT_EQ(result.value, static_cast<std::int32_t>(c.expect.value));
        EXPECT_EQ(icons_.size(), icons_before);
        break;
      case Expect::kNone:
        EXPECT_FALSE(result);
        EXPECT_EQ(icons_.size(), icons_before);
        break;
      case Expect::kIcon:
        ASSERT_TRUE(result);
        EXPECT_EQ(icons_.size(), icons_before + 1);
        EXPECT_EQ(Middle(icons_, result), c.expect.value);
        break;
    }
  }
}

TEST_F(IconShellTest, KeepsTheAspectRatioCentredOnTransparency) {
  // 64 x 32 becomes 32 x 16 with 8 transparent rows above and below.
  poko::Surface surface;
  surface.Resize(IconTable::kIconSize, IconTable::kIconSize);
  surface.SetBackColor(poko::kBlack);
  const HICON icon = shell_.ExtractIconA(0, At("images/wide.png"), 0);
  ASSERT_TRUE(icons_.Draw({&surface}, 0, 0, icon));
  for (int y = 0; y < IconTable::kIconSize; ++y) {
    SCOPED_TRACE(y);
    const bool inside = y >= 8 && y < 24;
    EXPECT_EQ(surface.pixel(0, y), inside ? kGreen : 0xFF000000);
    EXPECT_EQ(surface.pixel(31, y), inside ? kGreen : 0xFF000000);
  }
}

TEST_F(IconShellTest, ReadsAnImageAgainWhenItChanges) {
  const fs::path file = root_ / "changing.png";
  WriteImage(file, kRed);
  EXPECT_EQ(Middle(icons_, shell_.ExtractIconA(0, file.string(), 0)), kRed);
  const auto written = fs::last_write_time(file);
  WriteImage(file, kBlue);
  fs::last_write_time(file, written + std::chrono::seconds(2));
  EXPECT_EQ(Middle(icons_, shell_.ExtractIconA(0, file.string(), 0)), kBlue);
  fs::remove(file);
  EXPECT_FALSE(shell_.ExtractIconA(0, file.string(), 0));
}

TEST_F(IconShellTest, IconsArePicturesOfTheTableSize) {
  for (const char* file : {"images/wide.png", "images/small.png", "images/blue.svg",
                           "images/sizes.ico", "entries/themed.desktop"}) {
    SCOPED_TRACE(file);
    IconTable table;
    IconShell shell(table);
    ASSERT_TRUE(shell.ExtractIconA(0, At(file), 0));
    // Drawn into a larger surface it covers exactly the icon square.
    poko::Surface surface;
    surface.Resize(40, 40);
    surface.SetBackColor(poko::kBlack);
    ASSERT_TRUE(table.Draw({&surface}, 4, 4, HICON{1}));
    EXPECT_EQ(surface.pixel(3, 20), 0xFF000000u);
    EXPECT_EQ(surface.pixel(36, 20), 0xFF000000u);
    EXPECT_NE(surface.pixel(20, 20), 0xFF000000u);
  }
}

}  // namespace
