/*
 * Builds one temporary tree of images, themes, desktop entries and programs for a whole test
 * suite, and points the environment at it. The order in the suite's setup matters: the folder
 * comes first, then the environment variables, then the files, and last the Qt application that
 * reads them. The writing helpers create parent folders as they go, so a fixture needs only its
 * path. The drawing helpers go the other way and turn an icon handle back into colours that a test
 * can compare. The tree is shared through a static path, so whatever one test leaves in it is
 * there for the next.
 */
#include "icon_fixture.h"

#include <stdlib.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <fstream>
#include <utility>

namespace poko::host::testing {

namespace fs = std::filesystem;

namespace {

QImage Solid(std::uint32_t argb, int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(QColor::fromRgba(argb));
  return image;
}

// The script does nothing when run. What makes it a program is the execute bit in owner_all, which
// replaces the mode the file was created with.
void WriteProgram(const fs::path& path) {
  WriteText(path, "#!/bin/sh\n");
  fs::permissions(path, fs::perms::owner_all);
}

// Encodes in memory because an ICO entry states the length of its image before the image itself is
// written.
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
  // Low byte first, as ICO wants it: 0x0130 is written as 0x30, 0x01.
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
  // The images start after a 6-byte header and one 16-byte entry each, so three images start at 6
  // + 48 = 54.
  const int data_start = 6 + 16 * static_cast<int>(images.size());
  for (const auto& [argb, size] : images) {
    const QByteArray png = Png(argb, size);
    // Width and height have one byte each. 128 fits as 0x80, and 256 would be cut to 0, which is
    // how ICO spells 256.
    header.append(static_cast<char>(size)).append(static_cast<char>(size));
    header.append('\0').append('\0');  // no palette, reserved
    le16(header, 1);                   // planes
    le16(header, 32);                  // bits per pixel
    le32(header, static_cast<int>(png.size()));
    // This must come before the append below, while data holds only the earlier images. The first
    // offset is then data_start itself, and the second is data_start plus the length of the first
    // PNG.
    le32(header, data_start + static_cast<int>(data.size()));
    data.append(png);
  }
  QFile file(QString::fromStdString(path.string()));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(header + data);
}

}  // namespace

// With a null format Qt picks the encoder from the file's suffix. A failed save is reported as a
// fatal failure, but it returns only from this function, so the caller carries on.
void WriteImage(const fs::path& path, std::uint32_t argb, int width, int height,
                const char* format) {
  fs::create_directories(path.parent_path());
  ASSERT_TRUE(Solid(argb, width, height).save(QString::fromStdString(path.string()), format))
      << path;
}

// Replaces the content of a file that is already there, as the stream truncates it on opening.
void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

void IconShellTest::SetUpTestSuite() {
  // A writable array, because mkdtemp puts the chosen name in place of the six X characters.
  char pattern[] = "/tmp/poko-icons-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root_ = pattern;
  const fs::path home = root_ / "home";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
  setenv("XDG_DATA_DIRS", (root_ / "share").c_str(), 1);
  // The fixture's programs come first for a bare name, and the system's own stay within reach
  // behind them. The folder "other" is left out on purpose, as a test needs a program that is off
  // PATH.
  setenv("PATH", ((root_ / "bin").string() + ":" + getenv("PATH")).c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  fs::create_directories(root_ / "runtime");
  // The XDG rules want a runtime folder that only its owner can enter.
  fs::permissions(root_ / "runtime", fs::perms::owner_all);
  setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
  MakeFixtures();
  // Qt keeps using argc_ and argv_ after the constructor returns, so they are static members that
  // outlive the application.
  app_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

void IconShellTest::TearDownTestSuite() {
  // The application goes while the files it may have read are still there.
  app_.reset();
  fs::remove_all(root_);
}

void IconShellTest::MakeFixtures() {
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
  // The sizes lie on both sides of the 32 pixel icon, and the colour tells which was taken: blue
  // (48) is the smallest that need not be enlarged.
  WriteIcoOfSizes(images / "sizes.ico", {{kRed, 16}, {kBlue, 48}, {kGreen, 128}});
  WriteText(images / "broken.png", "not a picture");
  WriteText(images / "notes.txt", "hello");

  const fs::path library = root_ / "library";
  WriteImage(library / "b.png", kGreen);
  WriteImage(library / "a.xpm", kRed);
  WriteImage(library / "C.bmp", kBlue);  // capitals sort first
  WriteText(library / "readme.txt", "not an icon");
  // A folder named like an image. The library count of 3 holds only if this and readme.txt are
  // passed over.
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
  // The same icon in two sizes and colours: teal shows that the 48 pixel one was shrunk, maroon
  // that the 16 pixel one was enlarged.
  WriteImage(fallback / "16x16/mimetypes/application-x-executable.png", kMaroon, 16, 16);
  WriteImage(fallback / "48x48/mimetypes/application-x-executable.png", kTeal, 48, 48);
  WriteImage(fallback / "48x48/mimetypes/text-x-generic.png", kOlive, 48, 48);
  WriteImage(fallback / "16x16/mimetypes/image-x-generic.png", kMaroon, 16, 16);
  // Nominally 16 pixels like the maroon PNG above, but its range of 8 to 512 takes in 32, so blue
  // is the expected match.
  WriteText(fallback / "scalable/mimetypes/image-x-generic.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">)"
            R"(<rect width="16" height="16" fill="#0000ff"/></svg>)");
  // Hicolor has this name in pink, so maroon would show that this theme was asked first.
  WriteImage(fallback / "32x32/apps/poko-named.png", kMaroon);
  // The system's file types, with applications and defaults of our own.
  fs::create_directory_symlink("/usr/share/mime", root_ / "share/mime");
  WriteText(images / "page.html", "<html><body>hello</body></html>\n");
  // Only the signature, with no picture to decode, so an icon for this file has to come from its
  // type.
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
  // No desktop entry starts poko-orphan or poko-named; the latter has only a theme icon of the
  // same name.
  for (const char* name : {"poko-full", "poko-bare", "poko-try", "poko-orphan", "poko-named"}) {
    WriteProgram(bin / name);
  }
  fs::create_symlink(bin / "poko-full", bin / "poko-link");
  WriteProgram(root_ / "other/poko-bare");
  const fs::path installed = home / ".local/share/applications";
  WriteText(installed / "poko-full.desktop",
            entry("Exec=\"" + (bin / "poko-full").string() +
                  "\" %U\nIcon=" + (images / "purple.png").string() + "\n"));
  WriteText(installed / "poko-bare.desktop", entry("Exec=poko-bare --flag %f\nIcon=poko-theme\n"));
  // Exec begins with env and an assignment, so its first word is not the program. TryExec names it
  // directly.
  WriteText(installed / "poko-try.desktop",
            entry("TryExec=poko-try\nExec=env POKO=1 poko-try\nIcon=poko-pixmap\n"));
  // The two handlers differ in what matters here: the browser has an icon and the viewer has none.
  // Both run "true", so they claim none of the programs above.
  WriteText(installed / "poko-browser.desktop",
            entry("Exec=true %U\nMimeType=text/html;\nIcon=poko-theme\n"));
  WriteText(installed / "poko-viewer.desktop", entry("Exec=true %U\nMimeType=image/gif;\n"));
  WriteText(home / ".config/mimeapps.list",
            "[Default Applications]\ntext/html=poko-browser.desktop;\n"
            "image/gif=poko-viewer.desktop;\n");
}

// A failed draw also gives 0. No fixture colour can be mistaken for it, as each has 0xFF as its
// alpha.
std::uint32_t Middle(const IconTable& table, HICON icon) {
  poko::Surface surface;
  surface.Resize(IconTable::kIconSize, IconTable::kIconSize);
  if (!table.Draw({&surface}, 0, 0, icon)) return 0;
  return surface.pixel(16, 16);
}

// Returns the whole picture, so that icons from different tables can be compared although their
// handles mean nothing to each other.
std::vector<std::uint32_t> Pixels(const IconTable& table, HICON icon) {
  poko::Surface surface;
  surface.Resize(IconTable::kIconSize, IconTable::kIconSize);
  if (!table.Draw({&surface}, 0, 0, icon)) return {};
  return surface.ToPicture().pixels;
}

}  // namespace poko::host::testing
