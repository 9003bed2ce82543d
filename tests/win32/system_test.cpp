// What the system says about numbers and the screen.
#include <gtest/gtest.h>

#include "platform/locale.h"
#include "platform/program.h"
#include "platform/screen.h"
#include "platform/shell.h"
#include "support.h"

namespace {

TEST(Locale, ThousandsSeparatorIsTheLocales) {
  wchar_t separator[8] = {};
  ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, separator, 8), 0);
  // A locale may have no separator, which leaves the buffer empty; a comma is then expected, so
  // the result is never empty.
  const std::string expected = separator[0] ? platform::win32::Narrow(separator) : ",";
  EXPECT_FALSE(platform::ThousandsSeparator().empty());
  EXPECT_EQ(platform::ThousandsSeparator(), expected);
}

TEST(Locale, FormatNumberGroupsWithTheLocalesSeparator) {
  // Built from the reported separator, so the test holds in any locale: with a comma, 1234567
  // becomes 1,234,567.
  const std::string s = platform::ThousandsSeparator();
  EXPECT_EQ(platform::FormatNumber(1234567), "1" + s + "234" + s + "567");
  EXPECT_EQ(platform::FormatNumber(0), "0");
}

TEST(Screen, SizeAndTwipsFollowTheDisplay) {
  const platform::ScreenInfo screen = platform::GetScreenInfo();
  EXPECT_EQ(screen.widthPixels, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(screen.heightPixels, GetSystemMetrics(SM_CYSCREEN));
  EXPECT_GT(screen.widthPixels, 0);
  HDC dc = GetDC(nullptr);
  ASSERT_NE(dc, nullptr);
  const int dpiX = GetDeviceCaps(dc, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  // An inch is 1440 twips: at 96 dots per inch a pixel is 15 twips, and 15 * 96 = 1440.
  EXPECT_DOUBLE_EQ(screen.twipsPerPixelX * dpiX, 1440.0);
  EXPECT_DOUBLE_EQ(screen.twipsPerPixelY * dpiY, 1440.0);
}

TEST(Screen, WorkAreaIsTheNearestMonitors) {
  RECT primary{};
  // The system gives the primary monitor's work area here. That monitor's origin is (0, 0), so the
  // rectangle at (10, 10) lies on it.
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &primary, 0));
  const platform::Rect expected{primary.left, primary.top, primary.right, primary.bottom};
  // On the primary monitor, and far beyond every monitor (the nearest one counts).
  EXPECT_EQ(platform::WorkAreaAt({10, 10, 60, 60}), expected);
  // Holds when the primary monitor is the one nearest to that far corner, as with a single
  // monitor.
  EXPECT_EQ(platform::WorkAreaAt({-90000, -90000, -89900, -89900}), expected);
}

TEST(Screen, VirtualScreenCoversEveryMonitor) {
  const platform::Rect all = platform::VirtualScreen();
  // Left and top are negative when a monitor stands left of or above the primary, so they are
  // compared with the system's values, not with 0.
  EXPECT_EQ(all.left, GetSystemMetrics(SM_XVIRTUALSCREEN));
  EXPECT_EQ(all.top, GetSystemMetrics(SM_YVIRTUALSCREEN));
  EXPECT_EQ(all.Width(), GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(all.Height(), GetSystemMetrics(SM_CYVIRTUALSCREEN));
  EXPECT_GE(all.Width(), GetSystemMetrics(SM_CXSCREEN));
}

TEST(Shell, OpenLinkReportsWhetherAProgramTookIt) {
  // Neither an empty link nor a missing file may be reported as opened.
  EXPECT_FALSE(platform::OpenLink(""));
  EXPECT_FALSE(platform::OpenLink(platform::JoinPath(platform::ProgramFolder(), "no such.xyz")));
  // A program "opens" by running: the helper ends at once.
  EXPECT_TRUE(platform::OpenLink(platform::JoinPath(platform::ProgramFolder(), "test_child.exe")));
}

}  // namespace
