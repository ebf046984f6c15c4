// A picture whose header is sound but whose data fail when it is first drawn.
// The program takes its pictures from its own folder, so the test copies this
// executable into a scratch folder with such a picture and runs the suite
// DrawErrorInFolder there in a child process (--in-picture-folder); outside
// that folder the suite is left out.

#include "app/Unit1.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/forms_testing.h"
#include "tests/support/scratch_folder.h"
#include "tools/jpeg_writer.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kChildFlag = "--in-picture-folder";
const char* const kChildSuite = "DrawErrorInFolder";
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;

// A progressive 40 x 30 picture whose first scan asks for an impossible band of
// coefficients: it loads, and the decoder gives up at its first drawing.
std::vector<std::uint8_t> DamagedJpeg() {
  JpegOptions progressive;
  progressive.Progressive = true;
  std::vector<std::uint8_t> bytes =
      EncodeJpeg(RgbImage(kPictureWidth, kPictureHeight, 200, 30, 30), progressive);
  for (std::size_t i = 0; i + 3 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) {
      const std::size_t components = bytes[i + 4];
      bytes[i + 5 + 2 * components] = 0x3F; // start of band above its end
      break;
    }
  }
  return bytes;
}

void PressCell(TForm1& form, std::int32_t column, std::int32_t row) {
  const std::int32_t half = (form.CellSize + 8) / 2;
  PressMouse(form, mbLeft, {}, form.CardX(column) + half, form.CardY(row) + half);
}

TEST(DrawErrorTest, FailedFirstDrawingIsReportedOnceAndTheGameGoesOn) {
  ScratchFolder folder;
  fs::copy_file(fs::canonical("/proc/self/exe"), folder.Path() / "zwikko");
  ASSERT_TRUE(WriteBytes(folder.File("kaputt.jpg"), DamagedJpeg()));
  const std::string command = "cd / && exec timeout 60 '" + folder.File("zwikko") +
                              "' --gtest_filter=" + kChildSuite + ".* " + kChildFlag + " 2>&1";
  std::FILE* out = popen(command.c_str(), "r");
  ASSERT_NE(out, nullptr);
  std::string said;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out) != nullptr) {
    said += buffer;
  }
  const int status = pclose(out);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
  EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
}

// Runs only in the scratch folder, where kaputt.jpg is the only picture.
TEST(DrawErrorInFolder, FailedFirstDrawingIsReportedOnceAndTheGameGoesOn) {
  std::vector<std::string> errors;
  SetMessageBoxHook([&errors](TMessageBoxKind kind, const std::string&, const std::string& text) {
    if (kind == TMessageBoxKind::Error) {
      errors.push_back(text);
    }
  });
  Application->Initialize();
  Application->CreateForm(Form1);
  TForm1& form = *Form1;
  SetOuterSize(form, 1032, 800);
  ProcessMessages();
  ASSERT_NE(form.Pictures[0], nullptr);
  TJPEGImage& picture = *form.Pictures[0];
  ASSERT_FALSE(picture.Decoded()) << "decoded before its first drawing";
  std::vector<std::pair<std::int32_t, std::int32_t>> cells;
  for (std::int32_t column = 0; column < BoardSize; ++column) {
    for (std::int32_t row = 0; row < BoardSize; ++row) {
      if (form.Board[column][row] == 0) {
        cells.emplace_back(column, row);
      }
    }
  }
  ASSERT_EQ(cells.size(), 2u);
  const auto [column, row] = cells[0];
  const std::int32_t x = form.CardX(column);
  const std::int32_t y = form.CardY(row);

  PressCell(form, column, row);
  EXPECT_EQ(errors, std::vector<std::string>{"JPEG-Fehler #16."});
  EXPECT_EQ(form.OpenCount, 0) << "the card that failed was recorded as uncovered";
  EXPECT_EQ(form.Canvas().Pixel(x, y), clBlack) << "no frame outline";
  EXPECT_EQ(form.Canvas().Pixel(x + 2, y + 2), clWhite) << "no white frame";
  EXPECT_EQ(form.Canvas().Pixel(x + 4 + form.CellSize / 2, y + 4 + form.CellSize / 2), clWhite)
      << "the face-down hatch still shows";
  EXPECT_TRUE(picture.Decoded());
  EXPECT_EQ(picture.Width(), kPictureWidth) << "the decoded image keeps the full size";
  EXPECT_EQ(picture.Height(), kPictureHeight);

  // The same card again, its partner, the won pair in the stack after a repaint,
  // and a repaint at another width: every later drawing goes through quietly.
  PressCell(form, column, row);
  EXPECT_EQ(form.OpenCount, 1);
  PressCell(form, cells[1].first, cells[1].second);
  EXPECT_EQ(form.OpenCount, 2);
  PressMouse(form, mbLeft, {}, 0, 0);
  ProcessMessages();
  EXPECT_EQ(form.PlayerStack[0].Count, 1);
  EXPECT_EQ(form.Canvas().Pixel(form.StackCardX(0) + 2, form.StackCardY(0) + 2), clWhite)
      << "the won pair is not in the stack";
  SetOuterSize(form, 760, 600);
  ProcessMessages();
  EXPECT_EQ(errors.size(), 1u) << "raised again: " << errors.back();
  EXPECT_EQ(picture.Width(), kPictureWidth);

  CloseByFrame(form);
  EXPECT_EQ(form.Pictures[0], nullptr);
  SetMessageBoxHook({});
}

} // namespace

// Outside the picture folder the suite that needs it is left out.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const bool inFolder = argc == 2 && std::string(argv[1]) == kChildFlag;
  if (!inFolder) {
    std::string filter = testing::GTEST_FLAG(filter);
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    testing::GTEST_FLAG(filter) = filter + kChildSuite + ".*";
  }
  return RUN_ALL_TESTS();
}
