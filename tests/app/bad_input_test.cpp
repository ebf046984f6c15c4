// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real start-up against hostile picture folders. The program takes its
// pictures from its own folder, so each case copies this test executable into a
// scratch folder together with the files of the case and runs it there as a
// child process (--start-up-here). The child goes through the start-up routine
// with every box routed to its standard output; if the window comes up it
// turns every picture's card face up twice, then ends through "Ende". The
// parent compares that transcript and the exit code, which must be 0.

#include "app/StartUp.h"
#include "app/Unit1.h"
#include "platform/application.h"
#include "platform/dialogs.h"
#include "platform/testing/dialogs_testing.h"
#include "platform/testing/forms_testing.h"
#include "tests/app/app_fixture.h"
#include "tests/app/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tools/camera_files.h"
#include "tools/jpeg_writer.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kChildFlag = "--start-up-here";

// ---- The child: the start-up routine, then a short game. ----

std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return out;
}

std::int32_t LoadedPictures(const TForm1& form) {
  std::int32_t n = 0;
  for (const TJPEGImage* picture : form.Slots.Pictures) {
    n += picture != nullptr;
  }
  return n;
}

// Expects OpenCount 0. Turns the card of picture k face up and, if that was
// recorded, a card of another picture, then resolves the miss.
void ShowFaceOf(TForm1& form, std::int32_t k) {
  for (std::int32_t column = 0; column < BoardSize; ++column) {
    for (std::int32_t row = 0; row < BoardSize; ++row) {
      if (form.Game.Board[column][row] == k && form.Game.OpenCount == 0) {
        PressCell(form, column, row);
      }
    }
  }
  for (std::int32_t cell = 0; cell < BoardSize * BoardSize && form.Game.OpenCount == 1; ++cell) {
    if (form.Game.Board[cell / BoardSize][cell % BoardSize] != k) {
      PressCell(form, cell / BoardSize, cell % BoardSize);
    }
  }
  if (form.Game.OpenCount == 2) {
    PressMouse(form, mbLeft, {}, 0, 0);
  }
}

// Stands in for the user in place of the message loop: a short game, then "Ende".
void PlayShortGame() {
  std::printf("window %d\n", LoadedPictures(*Form1));
  SetOuterSize(*Form1, 1032, 800);
  ProcessMessages();
  for (int round = 0; round < 2; ++round) {
    for (std::int32_t k = 0; k < PairCount; ++k) {
      if (Form1->Slots.Pictures[k] != nullptr) {
        ShowFaceOf(*Form1, k);
        ProcessMessages();
      }
    }
  }
  ClickMenuItem(*Form1->Ende1);
  Application->Run();
  std::printf("closed\n");
}

int StartUpHere() {
  SetMessageBoxHook([](TMessageBoxKind kind, const std::string& caption, const std::string& text) {
    std::printf("%s %s|%s\n", kind == TMessageBoxKind::Error ? "error" : "message", caption.c_str(),
                Escaped(text).c_str());
    std::fflush(stdout);
  });
  // The program's start-up routine, with the short game as its message loop.
  const int exitCode = RunStartUp({}, PlayShortGame);
  std::fflush(stdout);
  return exitCode;
}

// ---- The parent: folders of bad files, the child's transcript. ----

RgbImage GoodImage() {
  RgbImage image(40, 30, 20, 140, 60);
  for (int x = 0; x < 40; ++x) {
    image.Set(x, x % 30, 250, 10, 10);
  }
  return image;
}

std::vector<std::uint8_t> GoodJpeg() {
  return EncodeJpeg(GoodImage());
}

// A progressive picture whose first scan asks for an impossible band of
// coefficients: the header is sound, the decoder gives up at the first drawing.
std::vector<std::uint8_t> DamagedJpeg() {
  return EncodeJpegWithBadFirstScan(GoodImage());
}

// A picture cut off halfway through its image data, its header whole.
std::vector<std::uint8_t> TruncatedJpeg() {
  std::vector<std::uint8_t> bytes = GoodJpeg();
  for (std::size_t i = 0; i + 3 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
      const std::size_t data = i + 2 + (bytes[i + 2] << 8 | bytes[i + 3]);
      bytes.resize(data + (bytes.size() - data) / 2);
      break;
    }
  }
  return bytes;
}

// A sound header claiming 30000 x 30000 pixels over a few hundred bytes.
std::vector<std::uint8_t> BombJpeg() {
  std::vector<std::uint8_t> bytes = GoodJpeg();
  EXPECT_TRUE(RewriteFrameSize(bytes, 30000, 30000)) << "no start-of-frame marker";
  return bytes;
}

void Write(const ScratchFolder& folder, const std::string& name,
           const std::vector<std::uint8_t>& bytes) {
  ASSERT_TRUE(WriteBytes(folder.File(name), bytes)) << name;
}

// A user id without rights on root's files, for cases where rights matter.
bool CanDropRoot() {
  return geteuid() == 0 && access("/usr/bin/setpriv", X_OK) == 0;
}

// Runs the copy of this executable in folder, from another current folder,
// after the launcher prefix given ("env NAME=value ", "prlimit ... ").
ChildRun RunChild(const ScratchFolder& folder, bool asNobody, const std::string& prefix) {
  const std::string launcher =
      std::string(asNobody ? "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups " : "") +
      prefix + "timeout 60 ";
  return RunInFolder(folder, launcher, kChildFlag);
}

struct BadFolderCase {
  const char* Name;
  std::function<void(const ScratchFolder&)> Fill;
  bool AsNobody; // rights matter: run without root's rights
  std::vector<std::string> Transcript;
  std::string Prefix = ""; // before the child's command: "env NAME=value ", "prlimit ... "
};

const std::string kOnePicture = "message zwikko|Nur 1 von 18 Bildern gefunden";
const std::string kNoPicture = "message zwikko|Nur 0 von 18 Bildern gefunden";

// 18 small files, each declaring 16384 x 16384 pixels: 1 GiB each once decoded.
void WriteEighteenLargest(const ScratchFolder& folder) {
  std::vector<std::uint8_t> bytes = GoodJpeg();
  ASSERT_TRUE(RewriteFrameSize(bytes, 16384, 16384));
  for (int i = 0; i < PairCount; ++i) {
    Write(folder, "gross" + std::to_string(i) + ".jpg", bytes);
  }
}

// Every picture refused at its first drawing, once; the game played on to "Ende".
std::vector<std::string> EighteenRefusals() {
  std::vector<std::string> transcript = {"window 18"};
  transcript.insert(transcript.end(), PairCount, "error zwikko|Zu wenig Arbeitsspeicher.");
  transcript.push_back("closed");
  return transcript;
}

void WriteGood(const ScratchFolder& folder) {
  Write(folder, "gut.jpg", GoodJpeg());
}

std::vector<BadFolderCase> Cases() {
  std::vector<BadFolderCase> cases = {
      {"text file named .jpg",
       [](const ScratchFolder& f) { f.WriteText("brief.jpg", "Lieber Spieler,\nviel Glück!\n"); },
       false,
       {"error zwikko|JPEG-Fehler #53."}},
      {"file of 0 bytes",
       [](const ScratchFolder& f) { f.WriteText("leer.jpg", ""); },
       false,
       {kOnePicture, "window 1", "closed"}},
      {"file cut short in its image data",
       [](const ScratchFolder& f) { Write(f, "halb.jpg", TruncatedJpeg()); },
       false,
       {kOnePicture, "window 1", "closed"}},
      {"damaged image data",
       [](const ScratchFolder& f) { Write(f, "kaputt.jpg", DamagedJpeg()); },
       false,
       {kOnePicture, "window 1", "error zwikko|JPEG-Fehler #16.", "closed"}},
      {"hidden file",
       [](const ScratchFolder& f) {
         WriteGood(f);
         Write(f, ".versteckt.jpg", GoodJpeg());
       },
       false,
       {kOnePicture, "window 1", "closed"}},
      {"folder named x.jpg",
       [](const ScratchFolder& f) {
         WriteGood(f);
         fs::create_directory(f.Path() / "x.jpg");
       },
       false,
       {kOnePicture, "window 1", "closed"}},
      {"upper-case extension",
       [](const ScratchFolder& f) { Write(f, "BILD.JPG", GoodJpeg()); },
       false,
       {kOnePicture, "window 1", "closed"}},
      {"read-only file",
       [](const ScratchFolder& f) {
         WriteGood(f);
         fs::permissions(f.File("gut.jpg"),
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       true,
       {kOnePicture, "window 1", "closed"}},
      {"unreadable file",
       [](const ScratchFolder& f) {
         WriteGood(f);
         fs::permissions(f.File("gut.jpg"), fs::perms::none);
       },
       true,
       {"error zwikko|Datei gut.jpg kann nicht geöffnet werden."}},
      {"names with blanks, umlauts and a line break",
       [](const ScratchFolder& f) {
         Write(f, "mit Leerzeichen.jpg", GoodJpeg());
         Write(f, "Bäume und Blüten.jpg", GoodJpeg());
         Write(f, "zwei\nZeilen.jpg", GoodJpeg());
       },
       false,
       {"message zwikko|Nur 3 von 18 Bildern gefunden", "window 3", "closed"}},
      {"FIFO named f.jpg",
       [](const ScratchFolder& f) {
         WriteGood(f);
         ASSERT_EQ(mkfifo(f.File("f.jpg").c_str(), 0644), 0);
       },
       false,
       {kOnePicture, "window 1", "closed"}},
      {"link to /dev/zero named z.jpg",
       [](const ScratchFolder& f) {
         WriteGood(f);
         fs::create_symlink("/dev/zero", f.Path() / "z.jpg");
       },
       false,
       {kOnePicture, "window 1", "closed"}},
      {"header claiming 30000 x 30000 pixels",
       [](const ScratchFolder& f) { Write(f, "riesig.jpg", BombJpeg()); },
       false,
       {"error zwikko|JPEG-Fehler #41."}},
      {"no picture at all", [](const ScratchFolder&) {}, false, {kNoPicture, "window 0", "closed"}},
      {"18 headers declaring the largest image, in a budget of 64 MiB", WriteEighteenLargest, false,
       EighteenRefusals(), "env ZWIKKO_MEMORY_BUDGET=64M "},
      {"10 000 empty scans",
       [](const ScratchFolder& f) {
         Write(f, "scans.jpg",
               RepeatLastScan(EncodeJpeg(RgbImage(400, 300), {.Progressive = true}), 10000));
       },
       false,
       {kOnePicture, "window 1", "error zwikko|JPEG-Fehler #16.", "closed"}},
  };
#if !defined(__SANITIZE_ADDRESS__) // its shadow memory takes terabytes of address space
  cases.push_back({"18 headers declaring the largest image, in 1 GiB of address space",
                   WriteEighteenLargest, false, EighteenRefusals(), "prlimit --as=1073741824 "});
#endif
  return cases;
}
// Lets a user without rights on the folder enter it and read and run what is in it.
void OpenToEveryone(const ScratchFolder& folder) {
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
}

// Runs every case whose AsNobody equals asNobody in a folder of its own.
void RunCases(bool asNobody) {
  // One copy of this executable; each case's folder gets a hard link to it.
  ScratchFolder master;
  const fs::path program = CopySelfInto(master);
  OpenToEveryone(master);
  for (const BadFolderCase& c : Cases()) {
    if (c.AsNobody != asNobody) {
      continue;
    }
    SCOPED_TRACE(c.Name);
    ScratchFolder folder;
    OpenToEveryone(folder);
    fs::create_hard_link(program, folder.Path() / "zwikko");
    c.Fill(folder);
    const ChildRun run = RunChild(folder, asNobody && geteuid() == 0, c.Prefix);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Lines, c.Transcript) << "child said:\n" << Joined(run.Lines, "  ");
  }
}

TEST(BadInputTest, StartUpReportsOrSkipsEveryBadFileAndEndsWithExitCodeZero) {
  RunCases(false);
}

TEST(BadInputTest, FileRightsDecideWhetherAPictureOpens) {
  if (geteuid() == 0 && !CanDropRoot()) {
    GTEST_SKIP() << "running as root without /usr/bin/setpriv: file rights cannot be tested";
  }
  RunCases(true);
}

} // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == kChildFlag) {
    return StartUpHere();
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
