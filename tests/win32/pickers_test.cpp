// The system's colour and font pickers shown for real and driven as a user would (fields
// typed, OK or Cancel pressed), and many openings of them leaving nothing behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/pickers.h"
#include "platform/win32/gdi_count.h"
#include "dialog_driver.h"
#include "support.h"

// After support.h: these need the Win32 headers it includes first.
#include <colordlg.h>
#include <commdlg.h>
#include <dlgs.h>

namespace {

using platform::Color;
using platform::ColorPick;
using platform::FontPick;
using platform::LogicalFont;
using platform::PickerEnd;
using platform::Rgb;
using platform::Window;

using win32test::ClassOf;
using win32test::DialogDriver;
using win32test::FontOf;
using win32test::JapaneseFace;
using win32test::kFontFlags;
using win32test::LatinFace;
using win32test::Pickers;
using win32test::Press;
using win32test::Pressing;
using win32test::Type;

// The fields of the colour dialog's template (the same numbers in the system's colordlg.h and
// in Wine's CHOOSE_COLOR resource): the red, green and blue edit fields, and the button that
// adds the current colour to the custom ones.
constexpr int kRedField = COLOR_RED;      // 706
constexpr int kGreenField = COLOR_GREEN;  // 707
constexpr int kBlueField = COLOR_BLUE;    // 708
constexpr int kAddCustomButton = COLOR_ADD;  // 712
// The colour dialog opened with its mixing half (CC_FULLOPEN), where the fields are visible.
constexpr std::uint32_t kColorFullOpen = 0x2;

// ---- Colour ----

struct ColorCase {
  const char* name;
  Color start;
  std::uint32_t flags;
  std::function<void(HWND)> use;  // what the user does before pressing the button
  int button;
  PickerEnd end;
  Color expected;
};

const ColorCase kColorCases[] = {
    {"OkKeepsTheStartingColour", Rgb(12, 34, 56), platform::kColorRgbInit, nullptr, IDOK,
     PickerEnd::Confirmed, Rgb(12, 34, 56)},
    {"TypedRedGreenBlue", Rgb(1, 2, 3), platform::kColorRgbInit | kColorFullOpen,
     [](HWND dialog) {
       Type(dialog, kRedField, "200");
       Type(dialog, kGreenField, "100");
       Type(dialog, kBlueField, "50");
     },
     IDOK, PickerEnd::Confirmed, Rgb(200, 100, 50)},
    {"TypedIntoTheClosedHalf", Rgb(0, 0, 0), platform::kColorRgbInit,
     [](HWND dialog) { Type(dialog, kGreenField, "255"); }, IDOK, PickerEnd::Confirmed,
     Rgb(0, 255, 0)},
    {"Cancel", Rgb(9, 8, 7), platform::kColorRgbInit, nullptr, IDCANCEL, PickerEnd::Cancelled,
     Rgb(9, 8, 7)},
};

void PrintTo(const ColorCase& row, std::ostream* out) { *out << row.name; }

class ColorPicker : public Pickers, public testing::WithParamInterface<ColorCase> {};

TEST_P(ColorPicker, ReturnsWhatTheUserLeft) {
  const ColorCase& row = GetParam();
  ColorPick pick;
  pick.color = row.start;
  pick.flags = row.flags;
  DialogDriver driver(owner, [&row](HWND dialog) {
    if (row.use) row.use(dialog);
    Press(dialog, row.button);
  });
  ASSERT_TRUE(driver.Armed());
  const platform::PickerOutcome outcome = platform::PickColor(*window, pick);
  EXPECT_EQ(driver.Dialogs(), 1);
  EXPECT_EQ(outcome.end, row.end);
  EXPECT_EQ(outcome.extendedError, 0u);
  if (row.end == PickerEnd::Confirmed) {
    EXPECT_EQ(pick.color, row.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Dialog, ColorPicker, testing::ValuesIn(kColorCases),
                         win32test::NameOf());

TEST_F(Pickers, TheColourFieldsAreEditControls) {
  std::vector<std::string> classes;
  DialogDriver driver(owner, [&classes](HWND dialog) {
    for (const int field : {kRedField, kGreenField, kBlueField})
      classes.push_back(ClassOf(GetDlgItem(dialog, field)));
    Press(dialog, IDCANCEL);
  });
  ColorPick pick;
  pick.flags = kColorFullOpen;
  platform::PickColor(*window, pick);
  EXPECT_EQ(classes, (std::vector<std::string>{"Edit", "Edit", "Edit"}));
}

std::array<Color, 16> DistinctColours() {
  std::array<Color, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = Rgb(i * 15, 255 - i * 15, 100 + i);
  return colours;
}

TEST_F(Pickers, CustomColoursComeBackAsGiven) {
  ColorPick pick;
  pick.flags = platform::kColorRgbInit;
  pick.customColors = DistinctColours();
  DialogDriver driver(owner, Pressing(IDOK));
  EXPECT_EQ(platform::PickColor(*window, pick).end, PickerEnd::Confirmed);
  EXPECT_EQ(pick.customColors, DistinctColours());
}

TEST_F(Pickers, ACustomColourAddedInTheDialogComesBack) {
  ColorPick pick;
  pick.color = Rgb(10, 20, 30);
  pick.flags = platform::kColorRgbInit | kColorFullOpen;
  pick.customColors = DistinctColours();
  DialogDriver driver(owner, [](HWND dialog) {
    Type(dialog, kBlueField, "222");
    Press(dialog, kAddCustomButton);
    Press(dialog, IDOK);
  });
  EXPECT_EQ(platform::PickColor(*window, pick).end, PickerEnd::Confirmed);
  std::array<Color, 16> expected = DistinctColours();
  expected[0] = Rgb(10, 20, 222);  // the first free place is the first
  EXPECT_EQ(pick.customColors, expected);
  EXPECT_EQ(pick.color, Rgb(10, 20, 222));
}

// ---- Font ----

struct FontCase {
  const char* name;
  const std::string& (*face)();
  LogicalFont font;  // without its face
  std::uint32_t flags;
  Color color;
  int minSize, maxSize;
};

void PrintTo(const FontCase& row, std::ostream* out) { *out << row.name; }

// Heights of whole point sizes at 96 pixels per inch: 12 pt is 16 pixels, 9 pt 12.
const FontCase kFontCases[] = {
    {"Latin", LatinFace, FontOf("", -16, 400, false), kFontFlags, 0, 0, 0},
    {"LatinBoldItalic", LatinFace, FontOf("", -12, 700, true), kFontFlags, 0, 0, 0},
    {"JapaneseWithEffects", JapaneseFace, FontOf("", -16, 700, false, true, true),
     kFontFlags | platform::kFontEffects, Rgb(128, 0, 0), 0, 0},
    {"JapaneseItalicInALimitedRange", JapaneseFace, FontOf("", -12, 400, true),
     kFontFlags | platform::kFontEffects | platform::kFontLimitSize, Rgb(0, 0, 255), 8, 20},
};

class FontPicker : public Pickers, public testing::WithParamInterface<FontCase> {};

TEST_P(FontPicker, OkReturnsTheGivenFont) {
  const FontCase& row = GetParam();
  ASSERT_EQ(window->PixelsPerInchY(), 96) << "the heights of the table are for 96 ppi";
  FontPick pick;
  pick.font = row.font;
  pick.font.faceName = row.face();
  ASSERT_FALSE(pick.font.faceName.empty()) << "none of the faces is installed";
  pick.flags = row.flags;
  pick.color = row.color;
  pick.minSize = row.minSize;
  pick.maxSize = row.maxSize;
  DialogDriver driver(owner, Pressing(IDOK));
  const platform::PickerOutcome outcome = platform::PickFont(*window, pick);
  EXPECT_EQ(driver.Dialogs(), 1);
  ASSERT_EQ(outcome.end, PickerEnd::Confirmed) << "extended error " << outcome.extendedError;
  EXPECT_EQ(pick.font.faceName, row.face());
  EXPECT_EQ(pick.font.height, row.font.height);
  EXPECT_EQ(pick.font.weight, row.font.weight);
  EXPECT_EQ(pick.font.italic, row.font.italic);
  EXPECT_EQ(pick.font.underline, row.font.underline);
  EXPECT_EQ(pick.font.strikeOut, row.font.strikeOut);
  EXPECT_EQ(pick.color, row.color);
}

INSTANTIATE_TEST_SUITE_P(Dialog, FontPicker, testing::ValuesIn(kFontCases), win32test::NameOf());

TEST_F(Pickers, EffectsTickedInTheFontDialogComeBack) {
  FontPick pick;
  pick.font = FontOf(LatinFace().c_str(), -16, 400, false);
  pick.flags = kFontFlags | platform::kFontEffects;
  DialogDriver driver(owner, [](HWND dialog) {
    SendMessageW(GetDlgItem(dialog, chx1), BM_CLICK, 0, 0);  // strikeout
    SendMessageW(GetDlgItem(dialog, chx2), BM_CLICK, 0, 0);  // underline
    Press(dialog, IDOK);
  });
  ASSERT_EQ(platform::PickFont(*window, pick).end, PickerEnd::Confirmed);
  EXPECT_TRUE(pick.font.strikeOut);
  EXPECT_TRUE(pick.font.underline);
}

// The record comes back as the dialog left it. Wine's dialog writes its selection into the
// record as it goes (here: the starting font, as it selected it).
TEST_F(Pickers, CancellingTheFontDialogLeavesTheStartingFont) {
  FontPick pick;
  pick.font = FontOf(JapaneseFace().c_str(), -16, 700, true, true, false);
  pick.flags = kFontFlags | platform::kFontEffects;
  pick.color = Rgb(0, 128, 0);
  const FontPick given = pick;
  DialogDriver driver(owner, Pressing(IDCANCEL));
  const platform::PickerOutcome outcome = platform::PickFont(*window, pick);
  EXPECT_EQ(driver.Dialogs(), 1);
  EXPECT_EQ(outcome.end, PickerEnd::Cancelled);
  EXPECT_EQ(outcome.extendedError, 0u);
  EXPECT_EQ(pick.font.faceName, given.font.faceName);
  EXPECT_EQ(pick.font.height, given.font.height);
  EXPECT_EQ(pick.font.weight, given.font.weight);
  EXPECT_EQ(pick.font.italic, given.font.italic);
  EXPECT_EQ(pick.font.underline, given.font.underline);
  EXPECT_EQ(pick.font.strikeOut, given.font.strikeOut);
  EXPECT_EQ(pick.color, given.color);  // a cancel keeps the caller's colour
}

// ---- Repeated openings ----

// The system's counters, or -1 where they are stubs (GetGuiResources under Wine).
long GuiResources(DWORD kind) {
  SetLastError(0);
  const DWORD count = GetGuiResources(GetCurrentProcess(), kind);
  return count == 0 ? -1 : static_cast<long>(count);
}

// A process always holds some handles: a count of none is a stub's (Wine's).
long KernelHandles() {
  DWORD count = 0;
  return GetProcessHandleCount(GetCurrentProcess(), &count) && count > 0
             ? static_cast<long>(count)
             : -1;
}

struct Counts {
  long owned = platform::win32::LiveGdiObjects();
  long gdi = GuiResources(GR_GDIOBJECTS);
  long user = GuiResources(GR_USEROBJECTS);
  long handles = KernelHandles();
  long windows = win32test::ThreadWindows();
};

struct RepeatCase {
  const char* name;
  std::function<platform::PickerOutcome(Window&)> open;
};

const RepeatCase kRepeatCases[] = {
    {"Colour",
     [](Window& owner) {
       ColorPick pick;
       pick.color = Rgb(1, 2, 3);
       pick.flags = platform::kColorRgbInit;
       return platform::PickColor(owner, pick);
     }},
    {"Font",
     [](Window& owner) {
       FontPick pick;
       pick.font = FontOf(JapaneseFace().c_str(), -16, 400, false);
       pick.flags = kFontFlags | platform::kFontEffects;
       return platform::PickFont(owner, pick);
     }},
};

void PrintTo(const RepeatCase& row, std::ostream* out) { *out << row.name; }

class RepeatedPicker : public Pickers, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedPicker, TwoHundredOpeningsHoldNoMoreObjectsOrHandles) {
  constexpr int kOpenings = 200;
  DialogDriver driver(owner, Pressing(IDOK));
  // The first opening may load and keep what the system dialog needs.
  const ULONGLONG start = GetTickCount64();
  ASSERT_EQ(GetParam().open(*window).end, PickerEnd::Confirmed);
  // Wine waits up to 2 s at each close of a dialog for a window manager to confirm it. The
  // test scripts' displays say whether one runs; elsewhere a slow first opening tells.
  const char* manager = std::getenv("TAVIK_DISPLAY_WM");
  if ((!manager || !*manager) && GetTickCount64() - start > 1500)
    GTEST_SKIP() << "an opening takes " << GetTickCount64() - start
                 << " ms here: no window manager runs (TAVIK_XVFB_WM=openbox)";
  const Counts before;
  int confirmed = 0;
  for (int i = 0; i < kOpenings; ++i) confirmed += GetParam().open(*window).end == PickerEnd::Confirmed;
  const Counts after;
  EXPECT_EQ(confirmed, kOpenings);
  EXPECT_EQ(driver.Dialogs(), kOpenings + 1);
  EXPECT_EQ(after.owned, before.owned);
  EXPECT_EQ(after.windows, before.windows);
  if (before.gdi >= 0) {
    EXPECT_EQ(after.gdi, before.gdi);
  }
  if (before.user >= 0) {
    EXPECT_EQ(after.user, before.user);
  }
  if (before.handles >= 0) {
    EXPECT_EQ(after.handles, before.handles);
  }
  std::printf("%s: owned GDI %ld -> %ld, system GDI %ld -> %ld, USER %ld -> %ld, "
              "handles %ld -> %ld, thread windows %ld -> %ld (-1: a stub)\n",
              GetParam().name, before.owned, after.owned, before.gdi, after.gdi, before.user,
              after.user, before.handles, after.handles, before.windows, after.windows);
}

INSTANTIATE_TEST_SUITE_P(Dialog, RepeatedPicker, testing::ValuesIn(kRepeatCases),
                         win32test::NameOf());

}  // namespace
