/*
 * Holds the user's edits in the dialog's controls until they are applied to the running gauge.
 * Load copies the shared settings into the controls, and the colour and font pickers change
 * nothing but those controls. Apply first checks the size and minutes boxes, then lets
 * CheckChanges store the behaviour options at once; only if the look differs does it store the
 * rest and rebuild the gauge. Load must run before Show, and once per dialog, since it appends to
 * the lists. Closing hides the window and leaves dropping the object to the owner, through
 * onClosed.
 */
#include "options/frm_option.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "app/constants.h"
#include "app/settings.h"
#include "options/c_common_dlg.h"
#include "platform/convert.h"
#include "platform/screen.h"
#include "platform/twips.h"

namespace tavik {

namespace {

constexpr char kOptionsTitleTail[] = "の設定";
constexpr double kNarrowWidth = 3995;  // twips: the left pane only
constexpr double kWideWidth = 7230;
constexpr std::uint32_t kColorFlags = 1;    // start on the given colour
constexpr std::uint32_t kFontFlags = 8449;  // screen fonts, effects, limited sizes

// The number in a box; 0 when its text is none.
double NumberOr0(const std::string& text) { return platform::ToSingle(text).value_or(0); }

// The data of the first item whose text is the box's text.
std::optional<std::int32_t> ChosenData(const platform::ComboList& list) {
  // Goes by the text, not by an index, so items of one list need distinct texts. No match gives
  // nullopt rather than 0, which lets CheckChanges keep a setting that the list has no item for.
  const std::string text = list.Text();
  for (int i = 0; i < list.Count(); ++i) {
    if (list.ItemText(i) == text) return list.ItemData(i);
  }
  return std::nullopt;
}

void SelectData(platform::ComboList& list, std::int32_t data) {
  for (int i = 0; i < list.Count(); ++i) {
    if (list.ItemData(i) == data) {
      list.Select(i);
      return;
    }
  }
  // A value without an item, such as an interval of 300 from a hand-edited file, must not appear
  // as one of the listed choices.
  list.Select(-1);
}

// A stored flag counts as set for any non-zero byte, while a check box takes 0 or 1.
int Checked(std::uint8_t flag) { return flag != 0 ? 1 : 0; }

}  // namespace

// The data is the sampling timer's interval in milliseconds: 0.25 seconds carries 250.
const std::array<ListItem, 9>& IntervalItems() {
  static const std::array<ListItem, 9> items = {{
      {"　　 0.25　秒", 250},
      {"　　 0.50　秒", 500},
      {"　　 0.75　秒", 750},
      {"　　 1.00　秒", 1000},
      {"　　 1.50　秒", 1500},
      {"　　 2.00　秒", 2000},
      {"　　 3.00　秒", 3000},
      {"　　 5.00　秒", 5000},
      {"　　 10.0　秒", 10000},
  }};
  return items;
}

// Zero marks an unused slot and gives no item; a table of zeros gives an empty list. With 64, 128
// and 0 the longest size has 3 digits, so 64 gets one extra space and lines up with 128.
std::vector<ListItem> CleanSizeItems(const CleanSizeTable& sizes) {
  // Padded against the longest size, so that an empty last slot cannot leave a size
  // needing fewer than no spaces.
  std::size_t longest = 0;
  for (const std::int32_t size : sizes) {
    if (size != 0) longest = std::max(longest, std::to_string(size).size());
  }
  std::vector<ListItem> items;
  for (const std::int32_t size : sizes) {
    if (size == 0) continue;
    const std::string digits = std::to_string(size);
    items.push_back({"   " + std::string(longest - digits.size(), ' ') + digits + " MB", size});
  }
  return items;
}

// Ten steps of 5 from 50: i = 0 gives 50 %, i = 9 gives 95 %.
std::vector<ListItem> ThresholdItems() {
  std::vector<ListItem> items;
  for (int i = 0; i <= 9; ++i) {
    const int percent = 50 + 5 * i;
    items.push_back({"    " + std::to_string(percent) + " %", percent});
  }
  return items;
}

// Asked anew at each use, because the window's DPI changes when it is moved to a monitor of
// another resolution.
double FrmOption::TwipsPerPixel() const { return platform::TwipsPerPixel(window_.Dpi()); }

FrmOption::~FrmOption() = default;

// The controls are looped over type by type because pointers to different control classes cannot
// share one initializer list. A control added to the right pane has to be added here too, or it
// stays visible and reachable in the narrow form.
void FrmOption::SetWide(bool wide) {
  SetOuterWidthTwips(wide ? kWideWidth : kNarrowWidth);
  // Out of sight, the right pane is out of the keyboard's reach too.
  for (platform::Frame* frame : {FraMemCl.get(), FraMeter.get()}) frame->SetVisible(wide);
  for (platform::Label* label : {Label2.get(), Label1.get(), Label3.get(), Label4.get()})
    label->SetVisible(wide);
  for (platform::ComboList* list : {CboMemClSz.get(), CboAtClMemUse.get()})
    list->SetVisible(wide);
  for (platform::TextBox* box : {TxtAtClMinIntTim.get(), TxtIni0Pin.get()}) box->SetVisible(wide);
  for (platform::UpDown* spin : {UpDownAtClMinIntTim.get(), UpDown0Pin.get()})
    spin->SetVisible(wide);
  ChkAtClMem->SetVisible(wide);
}

void FrmOption::SetOuterWidthTwips(double twips) {
  window_.SetOuterWidth(platform::TwipsToPixels(twips, TwipsPerPixel()));
}

void FrmOption::Load() {
  const Settings& s = app_.settings;
  // Without a cleaner the toggle is disabled and the dialog stays narrow. The right pane's
  // controls are filled all the same, because Apply reads them whether they are shown or not.
  ChkOptEx->SetEnabled(app_.MemClnExists);
  for (const ListItem& item : CleanSizeItems(app_.MemClnSZList)) {
    CboMemClSz->AddItem(item.text, item.data);
  }
  for (const ListItem& item : ThresholdItems()) CboAtClMemUse->AddItem(item.text, item.data);
  SetWide(false);
  window_.SetTitle(std::string(kProductTitle) + kOptionsTitleTail);

  ChkGraduation->SetValue(Checked(s.Grad));
  TxtFormSize->SetText(std::to_string(s.Size));
  LblSelectFontSize->SetText(std::to_string(s.FontSize));
  LblSelectFontName->SetText(s.FontName);
  const std::uint32_t colors[4] = {s.Color, s.PinColor, s.FontColor, s.FontColor1};
  for (int i = 0; i < 4; ++i) ShowColor(i, colors[i]);
  ChkFontBold->SetValue(Checked(s.FontBold));
  ChkFontItalic->SetValue(Checked(s.FontItalic));
  ChkFontStrikethru->SetValue(Checked(s.FontStrikethru));
  ChkFontUnderLIne->SetValue(Checked(s.FontUnderLine));
  TxtPanelName->SetText(s.PanelName);
  ChkAtClMem->SetValue(Checked(s.AtClnMem));
  // A value outside a spin control's range (a hand-edited file) is shown clamped.
  UpDownAtClMinIntTim->SetValue(s.AtClnMinIntTim);
  TxtAtClMinIntTim->SetText(std::to_string(UpDownAtClMinIntTim->Value()));
  UpDown0Pin->SetValue(s.ZeroPinPos);
  TxtIni0Pin->SetText(std::to_string(UpDown0Pin->Value()));

  // The selections come after the lists are filled, since SelectData can only find items already
  // added.
  SelectData(*CboIntTim, s.IntTim);
  SelectData(*CboMemClSz, s.MemClnSZ);
  SelectData(*CboAtClMemUse, s.AtClnMemUse);
  ShowFontPreview();
}

void FrmOption::Show() {
  window_.CentreOnScreen();
  window_.Show();
}

// Starts from the window's own font and changes the four styles alone, so the label shows the
// chosen font's name but not its face or size.
void FrmOption::ShowFontPreview() {
  platform::FontSpec font = window_.Font();
  font.bold = ChkFontBold->Value() == 1;
  font.italic = ChkFontItalic->Value() == 1;
  font.strikethrough = ChkFontStrikethru->Value() == 1;
  font.underline = ChkFontUnderLIne->Value() == 1;
  LblSelectFontName->SetFont(font);
}

void FrmOption::OptExClick() { SetWide(ChkOptEx->Value() == 1); }

bool FrmOption::CheckChanges() {
  Settings& s = app_.settings;
  // A list without a matching choice leaves its setting as it is. The timer is restarted only for
  // a different interval, so pressing Apply for another option does not disturb the sampling
  // cycle.
  if (const auto interval = ChosenData(*CboIntTim); interval && *interval != s.IntTim) {
    s.IntTim = *interval;
    platform::Timer& timer = gauge_.timer();
    timer.SetEnabled(false);
    timer.SetInterval(s.IntTim);
    timer.SetEnabled(true);
  }
  if (const auto size = ChosenData(*CboMemClSz); size && *size != s.MemClnSZ) s.MemClnSZ = *size;
  if (const auto use = ChosenData(*CboAtClMemUse); use && *use != s.AtClnMemUse) {
    s.AtClnMemUse = static_cast<std::int16_t>(*use);
  }
  // Compares the raw byte with 0 or 1: a flag stored as 2 shows as checked, differs from 1 and is
  // rewritten as 1.
  if (s.AtClnMem != ChkAtClMem->Value()) s.AtClnMem = static_cast<std::uint8_t>(ChkAtClMem->Value());
  if (NumberOr0(TxtAtClMinIntTim->Text()) != s.AtClnMinIntTim) {
    s.AtClnMinIntTim = platform::ToInt16(TxtAtClMinIntTim->Text()).value_or(s.AtClnMinIntTim);
    app_.AtClnMinIntLeft = s.AtClnMinIntTim;  // a wait in progress starts over
  }

  // One press takes both groups: behaviour changes do not hold back the look's.
  const std::uint32_t colors[4] = {s.Color, s.PinColor, s.FontColor, s.FontColor1};
  // From here on nothing is stored, and the first difference ends the search. A new behaviour
  // option therefore belongs above this point, or an early return would skip it.
  if (s.Grad != ChkGraduation->Value()) return true;
  // Compared as numbers, so "080" does not differ from a size of 80.
  if (s.Size != NumberOr0(TxtFormSize->Text())) return true;
  for (int i = 0; i < 4; ++i) {
    if (colors[i] != LblColor[i]->BackColor()) return true;
  }
  if (s.FontSize != NumberOr0(LblSelectFontSize->Text())) return true;
  if (s.FontName != LblSelectFontName->Text()) return true;
  if (s.FontBold != ChkFontBold->Value() || s.FontItalic != ChkFontItalic->Value()) return true;
  if (s.PanelName != TxtPanelName->Text()) return true;
  if (s.FontStrikethru != ChkFontStrikethru->Value() ||
      s.FontUnderLine != ChkFontUnderLIne->Value()) {
    return true;
  }
  // Load shows a position outside the spin control's 0 to 70 clamped, so such a stored value
  // counts as a difference and Apply replaces it.
  return s.ZeroPinPos != NumberOr0(TxtIni0Pin->Text());
}

// Both boxes are checked before CheckChanges runs, because that call already writes settings: a
// refused press changes nothing and puts the focus on the box at fault.
void FrmOption::Apply() {
  // A text that cannot be read (pasted) is refused like an empty box.
  const auto size = platform::ToInt16(TxtFormSize->Text());
  if (TxtFormSize->Text().empty() || !size || *size < kMinimumSize) {
    TxtFormSize->SetFocus();
    return;
  }
  const auto minutes = platform::ToInt16(TxtAtClMinIntTim->Text());
  if (!minutes || *minutes <= 0) {
    TxtAtClMinIntTim->SetFocus();
    return;
  }
  if (!CheckChanges()) return;

  const platform::ScreenInfo screen = platform::GetScreenInfo();
  const float w = static_cast<float>(screen.widthPixels);
  const float h = static_cast<float>(screen.heightPixels);
  const double wanted = NumberOr0(TxtFormSize->Text());
  // The gauge is square, so a size exceeding either side of the screen becomes the shorter side:
  // 1200 on a 1920 by 1080 screen becomes 1080. The result goes back into the box, which the steps
  // below read again.
  if (wanted > w || wanted > h) {
    TxtFormSize->SetText(std::to_string(static_cast<int>(h < w ? h : w)));
  }
  // The font may be at most 15 % of the panel's size, so this must follow the cap on the size. The
  // arithmetic is in floating point: a size of 110 gives 16.5, which rounds half to even, and a
  // font of 20 becomes 16.
  const double limit = NumberOr0(TxtFormSize->Text()) / 10 * 3 / 2;
  if (limit < NumberOr0(LblSelectFontSize->Text())) {
    LblSelectFontSize->SetText(
        std::to_string(static_cast<int>(platform::RoundHalfEven(limit))));
  }

  Settings& s = app_.settings;
  s.Grad = static_cast<std::uint8_t>(ChkGraduation->Value());
  s.Size = platform::ToInt16(TxtFormSize->Text()).value_or(s.Size);
  s.Color = LblColor[0]->BackColor();
  s.PinColor = LblColor[1]->BackColor();
  s.FontColor = LblColor[2]->BackColor();
  s.FontColor1 = LblColor[3]->BackColor();
  s.FontSize = platform::ToInt16(LblSelectFontSize->Text()).value_or(s.FontSize);
  s.FontName = LblSelectFontName->Text();
  s.FontBold = static_cast<std::uint8_t>(ChkFontBold->Value());
  s.FontItalic = static_cast<std::uint8_t>(ChkFontItalic->Value());
  s.FontStrikethru = static_cast<std::uint8_t>(ChkFontStrikethru->Value());
  s.FontUnderLine = static_cast<std::uint8_t>(ChkFontUnderLIne->Value());
  // The place comes from the window, not from the settings, because the user may have dragged the
  // gauge since they were last written.
  const platform::Rect bounds = gauge_.window().Bounds();
  int left = bounds.left, top = bounds.top;
  // A new size keeps the gauge inside the work area, as a drop is pulled in.
  if (s.Size != bounds.Width() || s.Size != bounds.Height()) {
    // The work area is looked up for the rectangle at its new size, not for the window as it
    // stands.
    const platform::Rect grown{left, top, left + s.Size, top + s.Size};
    std::tie(left, top) = FitInside(left, top, s.Size, s.Size, GetWorkArea(grown));
  }
  // Bounds are in pixels and the settings in twips: at 15 twips a pixel, 100 pixels are stored as
  // 1500.
  s.Top = static_cast<std::int32_t>(platform::RoundHalfEven(top * screen.twipsPerPixelY));
  s.Left = static_cast<std::int32_t>(platform::RoundHalfEven(left * screen.twipsPerPixelX));
  s.PanelName = TxtPanelName->Text();
  s.AtClnMem = static_cast<std::uint8_t>(ChkAtClMem->Value());
  s.ZeroPinPos = platform::ToInt16(TxtIni0Pin->Text()).value_or(s.ZeroPinPos);

  // The rebuild comes last, once the new look and place are in the settings.
  gauge_.PrepareBuild();
  gauge_.CreateForm();
}

void FrmOption::Ok() {
  Apply();
  Close();
}

void FrmOption::Cancel() { Close(); }

// Often called from a handler of one of this dialog's own buttons, so onClosed must not destroy
// the dialog before that handler has returned.
void FrmOption::Close() {
  window_.Hide();
  if (onClosed) onClosed();
}

// The result is wider than a colour so that -1 stays distinct: 0xFFFFFFFF comes back as
// 4294967295, not as -1.
std::int64_t FrmOption::SelectColor(std::uint32_t initial) {
  cCommonDlg dialog;
  dialog.SetForm(window_);
  dialog.Setflags(kColorFlags);
  dialog.SetColor(initial);
  dialog.ShowColor();
  return dialog.CancelButton() ? -1 : static_cast<std::int64_t>(dialog.Color());
}

// Changes the swatch alone; the setting follows when Apply reads the swatch back.
void FrmOption::ColorClick(int index) {
  // A failure ends the click quietly.
  try {
    const std::int64_t color = SelectColor(LblColor[index]->BackColor());
    if (color >= 0) ShowColor(index, static_cast<std::uint32_t>(color));
  } catch (const std::exception&) {
  }
}

void FrmOption::FontSetClick() {
  try {
    cCommonDlg dialog;
    // Setting the owner copies its font into the dialog's font properties, so it has to come
    // before the choices below, which it would otherwise overwrite.
    dialog.SetForm(window_);
    dialog.SetFontName(LblSelectFontName->Text());
    const auto size = platform::ToInt16(LblSelectFontSize->Text());
    if (!size) return;
    dialog.SetFontSize(*size);
    dialog.SetFontBold(ChkFontBold->Value() == 1);
    dialog.SetFontItalic(ChkFontItalic->Value() == 1);
    dialog.SetFontStrikethru(ChkFontStrikethru->Value() == 1);
    dialog.SetFontUnderline(ChkFontUnderLIne->Value() == 1);
    dialog.SetColor(LblColor[2]->BackColor());
    dialog.Setflags(kFontFlags);
    // The bounds for the sizes the picker offers. Apply may still lower the chosen size to suit
    // the panel.
    dialog.SetMin(8);
    dialog.SetMax(300);
    dialog.ShowFont();
    if (dialog.CancelButton()) return;
    // The font picker also returns a colour, which goes to swatch 2, the normal font colour; the
    // colour for high usage, swatch 3, is set by its own button alone.
    ShowColor(2, dialog.Color());
    LblSelectFontName->SetText(dialog.FontName());
    LblSelectFontSize->SetText(std::to_string(dialog.FontSize()));
    // These hidden check boxes are where the chosen style is kept until CheckChanges and Apply
    // read it.
    ChkFontBold->SetValue(dialog.FontBold() ? 1 : 0);
    ChkFontItalic->SetValue(dialog.FontItalic() ? 1 : 0);
    ChkFontStrikethru->SetValue(dialog.FontStrikethru() ? 1 : 0);
    ChkFontUnderLIne->SetValue(dialog.FontUnderline() ? 1 : 0);
    ShowFontPreview();
  } catch (const std::exception&) {
  }
}

}  // namespace tavik
