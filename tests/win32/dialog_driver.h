// Drives the system's dialogs as a user would, for the Win32 tests of the pickers and the
// file dialogs: a dialog found by its owner from a timer that the dialog's own message loop
// dispatches, fields typed, buttons pressed; the owner window they open from; and faces
// that the system lists, for the font picker.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/pickers.h"
#include "platform/window.h"
#include "platform/win32/native_handle.h"
#include "support.h"

namespace win32test {

using DialogAction = std::function<void(HWND dialog)>;

struct DialogSearch {
  std::optional<HWND> owner;
  HWND found = nullptr;
};

inline BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM context) {
  auto& search = *reinterpret_cast<DialogSearch*>(context);
  wchar_t className[16] = {};
  GetClassNameW(hwnd, className, 16);
  if (std::wstring_view(className) != L"#32770" || !IsWindowVisible(hwnd) ||
      (search.owner && GetWindow(hwnd, GW_OWNER) != *search.owner))
    return TRUE;
  search.found = hwnd;
  return FALSE;
}

// A shown dialog of the test's thread owned by `owner` (any owner: nullopt).
inline HWND FindDialog(std::optional<HWND> owner) {
  DialogSearch search{owner};
  EnumThreadWindows(GetCurrentThreadId(), MatchDialog, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Acts once on every dialog the test's thread shows owned by `owner` (null: an unowned one;
// nullopt: any), from a thread timer: a modal dialog's loop dispatches it like any message.
class DialogDriver {
 public:
  DialogDriver(std::optional<HWND> owner, DialogAction act)
      : owner_(owner), act_(std::move(act)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &DialogDriver::Tick);
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;
  ~DialogDriver() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  int Dialogs() const { return dialogs_; }
  bool Armed() const { return timer_ != 0; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogDriver* driver = current_;
    if (!driver || driver->acting_) return;
    const HWND dialog = FindDialog(driver->owner_);
    // The dialog stays until the pressed button's message has been handled.
    if (!dialog || dialog == driver->last_) return;
    driver->last_ = dialog;
    ++driver->dialogs_;
    driver->acting_ = true;
    driver->act_(dialog);
    driver->acting_ = false;
  }

  static inline thread_local DialogDriver* current_ = nullptr;
  std::optional<HWND> owner_;
  DialogAction act_;
  UINT_PTR timer_ = 0;
  HWND last_ = nullptr;
  int dialogs_ = 0;
  bool acting_ = false;
};

inline void Press(HWND dialog, int button) {
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

inline DialogAction Pressing(int button) {
  return [button](HWND dialog) { Press(dialog, button); };
}

// As typed: the field's text replaced, its change notifications sent to the dialog.
inline void Type(HWND dialog, int field, const std::string& text) {
  const std::wstring wide = platform::win32::Widen(text);
  SendMessageW(GetDlgItem(dialog, field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()));
}

inline std::string ClassOf(HWND hwnd) {
  wchar_t name[32] = {};
  GetClassNameW(hwnd, name, 32);
  return platform::win32::Narrow(name);
}

class Pickers : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<platform::Window>(platform::WindowOptions{"pickers", false, true});
    owner = platform::win32::NativeHandle(*window);
    ASSERT_NE(owner, nullptr) << "no window: is DISPLAY set?";
    window->Resize(240, 120);
    window->Show();
  }
  std::unique_ptr<platform::Window> window;
  HWND owner = nullptr;
};

// ---- Fonts for the font picker ----

struct ScreenDcForFonts {
  ScreenDcForFonts() : dc(GetDC(nullptr)) {}
  ScreenDcForFonts(const ScreenDcForFonts&) = delete;
  ScreenDcForFonts& operator=(const ScreenDcForFonts&) = delete;
  ~ScreenDcForFonts() { ReleaseDC(nullptr, dc); }
  HDC dc;
};

inline constexpr std::uint32_t kFontFlags = platform::kFontScreenFonts | platform::kFontInitToLogFont;

inline platform::LogicalFont FontOf(const char* face, int height, int weight, bool italic, bool underline = false,
                   bool strikeOut = false) {
  platform::LogicalFont font;
  font.faceName = face;
  font.height = height;
  font.weight = weight;
  font.italic = italic;
  font.underline = underline;
  font.strikeOut = strikeOut;
  return font;
}

// The first of the faces that the system lists (the font dialog offers what it lists): the
// system's own fonts, or under Wine the fonts installed in the host.
inline int CALLBACK NoteListed(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM listed) {
  *reinterpret_cast<bool*>(listed) = true;
  return 0;
}

inline std::string ListedFace(std::initializer_list<const char*> candidates) {
  ScreenDcForFonts screen;
  for (const char* candidate : candidates) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = platform::win32::Widen(candidate);
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool listed = false;
    EnumFontFamiliesExW(screen.dc, &wanted, NoteListed, reinterpret_cast<LPARAM>(&listed), 0);
    if (listed) return candidate;
  }
  return {};
}

inline const std::string& LatinFace() {
  static const std::string face = ListedFace({"Tahoma", "DejaVu Sans", "Liberation Sans"});
  return face;
}

inline const std::string& JapaneseFace() {
  static const std::string face = ListedFace({"ＭＳ Ｐゴシック", "IPA Pゴシック"});
  return face;
}

}  // namespace win32test
