// The options dialog: edits every option but the two the menu toggles, and applies them to the
// running gauge. It never writes the settings file.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/state.h"
#include "gauge/frm_main.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace tavik {

// The items of the three lists: text and data.
struct ListItem {
  std::string text;
  std::int32_t data = 0;
};
const std::array<ListItem, 9>& IntervalItems();
std::vector<ListItem> CleanSizeItems(const CleanSizeTable& sizes);
std::vector<ListItem> ThresholdItems();

class FrmOption {
 public:
  FrmOption(AppState& app, FrmMain& gauge);
  ~FrmOption();

  // Fills the controls from the settings; the caller shows the dialog.
  void Load();
  void Show();

  void OptExClick();
  void Apply();
  // Takes the behaviour options into the settings; true when the gauge's look differs.
  bool CheckChanges();
  void Ok();
  void Cancel();

  // -1 when the picker was cancelled or failed.
  std::int64_t SelectColor(std::uint32_t initial);
  void ColorClick(int index);
  void FontSetClick();

  // Asked to close (OK, Cancel, Escape, the close box): the owner drops the dialog.
  std::function<void()> onClosed;

  platform::Window& window() { return window_; }
  // Places every control again at the window's DPI now, as at its making.
  void LayOut();

  // The controls, by their names.
  std::unique_ptr<platform::Label> LblFormSize, LblPixel, LblPanelName, LblFormColor, LblPinColor,
      LblFontColor, LblFontColor1, LblFontSize, LblSelectFontSize, LblFontName, LblSelectFontName,
      LblIntTim, Label2, Label1, Label3, Label4, Line1_1, Line1_0;
  std::array<std::unique_ptr<platform::Label>, 4> LblColor;
  std::array<std::unique_ptr<platform::Button>, 4> cmdColor;
  std::unique_ptr<platform::TextBox> TxtFormSize, TxtPanelName, TxtAtClMinIntTim, TxtIni0Pin;
  std::unique_ptr<platform::CheckBox> ChkGraduation, ChkOptEx, ChkAtClMem, ChkFontBold,
      ChkFontItalic, ChkFontUnderLIne, ChkFontStrikethru;
  std::unique_ptr<platform::ComboList> CboIntTim, CboMemClSz, CboAtClMemUse;
  std::unique_ptr<platform::UpDown> UpDownAtClMinIntTim, UpDown0Pin;
  std::unique_ptr<platform::Frame> FraMemCl, FraMeter;
  std::unique_ptr<platform::Button> CmdFontSet, CmdOK, CmdCan, CmdApply;

 private:
  void CreateControls();
  void NameControls();
  // A swatch's colour, shown and read.
  void ShowColor(int index, platform::Color color);
  // Captions the layout's rectangles are too small for (the face in use is wider) take the
  // free room they need, in each pane.
  void FitCaptions();
  double TwipsPerPixel() const;  // at the window's DPI
  void SetOuterWidthTwips(double twips);
  // The outer width of both panes or of the left one, the right pane shown or hidden.
  void SetWide(bool wide);
  void ShowFontPreview();
  void Close();

  AppState& app_;
  FrmMain& gauge_;
  platform::Window window_;
};

}  // namespace tavik
