// The options dialog on the real window system: rebuilding the gauge from Apply, and opening
// the colour picker, hold no more objects, handles or windows however often they run.
#include <gtest/gtest.h>

#include <iostream>

#include "app/settings.h"
#include "gauge/frm_main.h"
#include "options/frm_option.h"
#include "platform/screen.h"
#include "platform/win32/gdi_count.h"
#include "support.h"

namespace {

using tavik::AppState;
using tavik::FrmMain;
using tavik::FrmOption;

// A failed call gives -1 instead of a count, and ExpectSame then leaves the handles uncompared.
long Handles() {
  DWORD count = 0;
  return GetProcessHandleCount(GetCurrentProcess(), &count) ? static_cast<long>(count) : -1;
}

// The member initializers take the readings, so declaring a Counts is the measurement and the
// place of the declaration decides which moment it records.
struct Counts {
  long gdi = platform::win32::LiveGdiObjects();
  long windows = win32test::ThreadWindows();
  long handles = Handles();
};

void ExpectSame(const Counts& before, const char* what) {
  const Counts after;
  std::cout << "[ INFO     ] " << what << ": GDI objects " << before.gdi << " -> " << after.gdi
            << ", windows " << before.windows << " -> " << after.windows << ", handles "
            << before.handles << " -> " << after.handles << "\n";
  EXPECT_EQ(after.gdi, before.gdi);
  EXPECT_EQ(after.windows, before.windows);
  if (before.handles >= 0) {
    EXPECT_EQ(after.handles, before.handles);
  }
}

class OptionsOnWin32 : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.settings = tavik::LoadSettings(
        tavik::SettingsSource{[](const std::string&) { return std::string(); }, false},
        platform::GetScreenInfo(), platform::VirtualScreen(), 8);
    app_.MemClnSZList = {8, 16, 24, 32, 40, 48, 56, 64, 72, 80};
    gauge_ = std::make_unique<FrmMain>(app_);
    gauge_->PrepareBuild();
    gauge_->CreateForm();
    // The dialog is constructed with the gauge, so the gauge has to be created first; TearDown
    // releases them in the opposite order.
    dialog_ = std::make_unique<FrmOption>(app_, *gauge_);
    dialog_->Load();
    dialog_->Show();
    win32test::PumpFor(50);
  }
  void TearDown() override {
    dialog_.reset();
    gauge_.reset();
  }

  AppState app_;
  std::unique_ptr<FrmMain> gauge_;
  std::unique_ptr<FrmOption> dialog_;
};

TEST_F(OptionsOnWin32, TwoHundredRebuildingAppliesHoldNoMore) {
  const auto applySize = [&](int size) {
    dialog_->TxtFormSize->SetText(std::to_string(size));
    dialog_->Apply();
    platform::PumpEvents();
  };
  applySize(96);  // what is made once: the gauge's fonts, the first rebuild's caches
  applySize(95);
  const Counts before;
  // The two sizes alternate so that each apply changes the size. The warm-up ends at 95, round 0
  // sets 96 and round 199 sets 95 again, so both counts are taken at the same size. An odd number
  // of rounds would end at 96 and fail the width check below.
  for (int round = 0; round < 200; ++round) {
    applySize(round % 2 == 0 ? 96 : 95);
    ASSERT_EQ(app_.settings.Size, round % 2 == 0 ? 96 : 95);
  }
  win32test::PumpFor(20);
  EXPECT_EQ(gauge_->window().Bounds().Width(), 95);
  ExpectSame(before, "200 applies");
}

}  // namespace
