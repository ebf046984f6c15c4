// The real start-up against hostile picture folders. The program takes its
// pictures from its own folder, so each case copies this test executable into a
// scratch folder together with the files of the case and runs it there as a
// child process (--start-up-here). The child goes through the start-up routine
// with every box routed to its standard output; if the window comes up it
// turns every picture's card face up twice, then ends through "Ende". The
// parent compares that transcript and the exit code, which must be 0.

#include "app/Unit1.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/forms_testing.h"
#include "tests/support/scratch_folder.h"
#include "tools/jpeg_writer.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kChildFlag = "--start-up-here";
std::string selfPath;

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
  for (const TJPEGImage* picture : form.Pictures) {
    n += picture != nullptr;
  }
  return n;
}

// Presses the middle of the card of a board cell.
void PressCell(TForm1& form, std::int32_t column, std::int32_t row) {
  const std::int32_t half = (form.CellSize + 8) / 2;
  PressMouse(form, mbLeft, {}, form.CardX(column) + half, form.CardY(row) + half);
}

// Expects OpenCount 0. Turns the card of picture k face up and, if that was
// recorded, a card of another picture, then resolves the miss.
void ShowFaceOf(TForm1& form, std::int32_t k) {
  for (std::int32_t column = 0; column < BoardSize; ++column) {
    for (std::int32_t row = 0; row < BoardSize; ++row) {
      if (form.Board[column][row] == k && form.OpenCount == 0) {
        PressCell(form, column, row);
      }
    }
  }
  for (std::int32_t cell = 0; cell < BoardSize * BoardSize && form.OpenCount == 1; ++cell) {
    if (form.Board[cell / BoardSize][cell % BoardSize] != k) {
      PressCell(form, cell / BoardSize, cell % BoardSize);
    }
  }
  if (form.OpenCount == 2) {
    PressMouse(form, mbLeft, {}, 0, 0);
  }
}

int StartUpHere() {
  SetMessageBoxHook([](TMessageBoxKind kind, const std::string& caption, const std::string& text) {
    std::printf("%s %s|%s\n", kind == TMessageBoxKind::Error ? "error" : "message", caption.c_str(),
                Escaped(text).c_str());
    std::fflush(stdout);
  });
  // The program's start-up routine; a short game stands in for the user.
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    std::printf("window %d\n", LoadedPictures(*Form1));
    SetOuterSize(*Form1, 1032, 800);
    ProcessMessages();
    for (int round = 0; round < 2; ++round) {
      for (std::int32_t k = 0; k < PairCount; ++k) {
        if (Form1->Pictures[k] != nullptr) {
          ShowFaceOf(*Form1, k);
          ProcessMessages();
        }
      }
    }
    ClickMenuItem(*Form1->Ende1);
    Application->Run();
    std::printf("closed\n");
  } catch (Exception& exception) {
    Application->ShowException(exception);
  } catch (...) {
    try {
      throw Exception("");
    } catch (Exception& exception) {
      Application->ShowException(exception);
    }
  }
  std::fflush(stdout);
  return 0;
}

// ---- The parent: folders of bad files, the child's transcript. ----

std::vector<std::uint8_t> GoodJpeg(const JpegOptions& options = {}) {
  RgbImage image(40, 30, 20, 140, 60);
  for (int x = 0; x < 40; ++x) {
    image.Set(x, x % 30, 250, 10, 10);
  }
  return EncodeJpeg(image, options);
}

// A progressive picture whose first scan asks for an impossible band of
// coefficients: the header is sound, the decoder gives up at the first drawing.
std::vector<std::uint8_t> DamagedJpeg() {
  JpegOptions progressive;
  progressive.Progressive = true;
  std::vector<std::uint8_t> bytes = GoodJpeg(progressive);
  for (std::size_t i = 0; i + 3 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
      const std::size_t components = bytes[i + 4];
      bytes[i + 5 + 2 * components] = 0x3F; // start of band above its end
      break;
    }
  }
  return bytes;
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
  for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 5] = 30000 >> 8;
      bytes[i + 6] = 30000 & 0xFF;
      bytes[i + 7] = 30000 >> 8;
      bytes[i + 8] = 30000 & 0xFF;
      break;
    }
  }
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

struct ChildRun {
  int ExitCode = -1;
  std::vector<std::string> Transcript;
};

// Runs the copy of this executable in folder, from another current folder.
ChildRun RunChild(const ScratchFolder& folder, bool asNobody) {
  std::string command = "cd / && exec ";
  if (asNobody) {
    command += "/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  command += "timeout 60 '" + folder.File("zwikko") + "' " + kChildFlag;
  ChildRun run;
  std::FILE* out = popen(command.c_str(), "r");
  if (out == nullptr) {
    return run;
  }
  char line[4096];
  while (std::fgets(line, sizeof line, out) != nullptr) {
    std::string text(line);
    if (!text.empty() && text.back() == '\n') {
      text.pop_back();
    }
    run.Transcript.push_back(text);
  }
  const int status = pclose(out);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

struct BadFolderCase {
  const char* Name;
  std::function<void(const ScratchFolder&)> Fill;
  bool AsNobody; // rights matter: run without root's rights
  std::vector<std::string> Transcript;
};

const std::string kOnePicture = "message zwikko|Nur 1 von 18 Bildern gefunden";
const std::string kNoPicture = "message zwikko|Nur 0 von 18 Bildern gefunden";

void WriteGood(const ScratchFolder& folder) {
  Write(folder, "gut.jpg", GoodJpeg());
}

std::vector<BadFolderCase> Cases() {
  return {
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
  };
}

// Lets a user without rights on the folder enter it and read and run what is in it.
void OpenToEveryone(const ScratchFolder& folder) {
  fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += "  " + line + "\n";
  }
  return out;
}

// Runs every case whose AsNobody equals asNobody in a folder of its own.
void RunCases(bool asNobody) {
  // One copy of this executable; each case's folder gets a hard link to it.
  ScratchFolder master;
  const fs::path program = master.Path() / "zwikko";
  fs::copy_file(selfPath, program);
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
    const ChildRun run = RunChild(folder, asNobody && geteuid() == 0);
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Transcript, c.Transcript) << "child said:\n" << Joined(run.Transcript);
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
  selfPath = fs::canonical("/proc/self/exe").string();
  if (argc == 2 && std::string(argv[1]) == kChildFlag) {
    return StartUpHere();
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
