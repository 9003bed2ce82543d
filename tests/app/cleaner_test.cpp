#include <gtest/gtest.h>

#include "cleaner/cleaner.h"
#include "cleaner/frm_title.h"
#include "fixture.h"

namespace sorbela {
namespace {

using tavik::testing::kMiB;

TEST(ParseCleanSize, TheArgumentTextAfterDashG) {
  const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
      {"-g 0", 0},          {"-g 64", 64},        {"-g64", 64},
      {"-g   64  ", 64},    {"-g 12.5", 12},      {"-g 13.5", 14},
      {"-g -5", -5},        {"-g 4096", 4096},    {"-g", std::nullopt},
      {"-g abc", std::nullopt}, {"-g 1x", std::nullopt}, {"-G 64", std::nullopt},
      {"g 64", std::nullopt},   {"", std::nullopt},      {"-g 2147483648", std::nullopt},
      {"-g " + std::string(5000, '7'), std::nullopt},    {" -g 64", std::nullopt},
  };
  for (const auto& [text, size] : cases) EXPECT_EQ(ParseCleanSize(text), size) << text;
}

TEST(CleanBytes, SixtyFourBitsAndZeroForThirtyTwo) {
  const std::pair<std::int32_t, std::uint64_t> cases[] = {
      {0, 32 * kMiB},          {64, 64 * kMiB},       {2047, 2047 * kMiB},
      {2048, 2048 * kMiB},     {4096, 4096 * kMiB},   {-1, 0},
      {2147483647, 2147483647ull * kMiB},             {-2147483647 - 1, 0},
  };
  for (const auto& [size, bytes] : cases) EXPECT_EQ(CleanBytes(size), bytes) << size;
}

TEST(SystemCanSupply, KeepsAMarginOfFivePercent) {
  const platform::MemoryStatus status{1000 * kMiB, 400 * kMiB, 600 * kMiB};
  EXPECT_TRUE(SystemCanSupply(550 * kMiB, status));
  EXPECT_FALSE(SystemCanSupply(551 * kMiB, status));
  EXPECT_FALSE(SystemCanSupply(1, {1000 * kMiB, 0, 50 * kMiB}));
}

class Cleaner : public tavik::testing::HeadlessTest {};

TEST_F(Cleaner, CommitsFillsAndGivesBackTheAskedSize) {
  platform::headless::SetMemoryStatus(std::nullopt);  // the real machine
  const struct {
    std::string args;
    bool shown;
    std::uint64_t committed;
  } cases[] = {
      {"-g 16", true, 16 * kMiB}, {"-g 0", true, 32 * kMiB}, {"-g8", true, 8 * kMiB},
      {"-g", false, 0},           {"-g abc", false, 0},      {"-G 64", false, 0},
      {"", false, 0},             {"-g -5", true, 0},
  };
  for (const auto& c : cases) {
    const CleanReport report = RunCleanerProgram(c.args);
    EXPECT_EQ(report.noticeShown, c.shown) << c.args;
    EXPECT_EQ(report.committedBytes, c.committed) << c.args;
  }
  // The notice is gone when the program is done.
  EXPECT_TRUE(platform::headless::Windows().empty());
}

TEST_F(Cleaner, ARequestBeyondWhatTheSystemCanBackCommitsNothing) {
  platform::headless::SetMemoryStatus(std::nullopt);
  const platform::MemoryStatus real = platform::GetMemoryStatus();
  const auto twiceTotal = static_cast<std::int32_t>(2 * real.totalPhys / kMiB);
  const CleanReport report = RunCleanerProgram("-g " + std::to_string(twiceTotal));
  EXPECT_TRUE(report.noticeShown);
  EXPECT_EQ(report.committedBytes, 0u);
}

TEST_F(Cleaner, TheNoticeIsCentredRedAndYellowAndNotInTheTaskbar) {
  FrmTitle notice;
  notice.Show();
  platform::Window& w = notice.window();
  EXPECT_TRUE(w.Visible());
  EXPECT_FALSE(platform::headless::ShownInTaskbar(w));
  EXPECT_EQ(w.Bounds(), (platform::Rect{444, 376, 580, 391}));  // 136 x 15 on 1024 x 768
  EXPECT_EQ(w.surface().BackColor(), platform::Rgb(255, 0, 0));
  const auto ops = platform::headless::ImageOps(w);
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_EQ(ops[0].text, "メモリクリーニング中");
  EXPECT_EQ(ops[0].color, platform::Rgb(255, 255, 0));
  EXPECT_EQ(ops[0].font.name, "ＭＳ Ｐゴシック");
  EXPECT_TRUE(ops[0].font.bold);
  EXPECT_NEAR(ops[0].x + w.surface().TextWidth(kNoticeText) / 2, 68, 1e-9);
}

}  // namespace
}  // namespace sorbela
