// The pop-up menu of the gauge and the About box that carries it.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/state.h"
#include "gauge/frm_main.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tavik {

// "Total : 130,548KB  Free : 42,112KB"
std::string MemoryLine(const MemorySample& sample);

// The four lines of the About box, the lines broken by lone carriage returns.
std::string VersionText();

class FrmMenu {
 public:
  enum Item { mnuTop, mnuFix, mnuMemCl, mnuOptions, mnuAbout, mnuDummy, mnuQuit };

  FrmMenu(AppState& app, FrmMain& gauge);

  // Loading builds the texts afresh; unloading hides the About box. The form is reused,
  // since a command of it may still be running in a nested wait when it is unloaded.
  void Load();
  void Unload();
  bool Loaded() const { return loaded_; }

  // Shows the menu at the point (none: at the pointer) and runs the chosen command.
  void ShowPopup(std::optional<platform::Point> at = std::nullopt);
  void RunCommand(Item item);

  // The About box's memory line, kept current by the sampling cycle.
  void SetMemInfo(const std::string& text);

  platform::Window& window() { return window_; }

  std::function<void()> onOptions;

 private:
  void FitCaptions();
  AppState& app_;
  FrmMain& gauge_;
  platform::Window window_;
  std::unique_ptr<platform::Label> lblVerInfo_;
  std::unique_ptr<platform::ProgramIcon> imgIcon_;
  std::unique_ptr<platform::Label> lblMail_;
  std::unique_ptr<platform::Label> lblURL_;
  std::unique_ptr<platform::Label> lblMemInfo_;
  std::unique_ptr<platform::Button> cmdOk_;
  bool loaded_ = false;
  bool centrePending_ = true;
};

}  // namespace tavik
