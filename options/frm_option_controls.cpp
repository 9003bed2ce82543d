// The options form's controls: every control made from one table of places, kinds and
// captions, laid out anew at each resolution, its captions fitted, and what a screen reader
// reads of each.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "options/frm_option.h"
#include "platform/caption_fit.h"
#include "platform/twips.h"

namespace tavik {

namespace {

constexpr double kFormWidth = 7140;  // twips: the client area, wide
constexpr double kFormHeight = 4080;
constexpr double kNarrowClientWidth = 3900;  // the left pane's client area, inside the frame
constexpr double kSeparatorLeft = 3990;      // the line between the panes
constexpr platform::Color kBlack = platform::Rgb(0, 0, 0);
constexpr platform::Color kWhite = platform::Rgb(255, 255, 255);
constexpr char kThresholdCaption[] = "ﾒﾓﾘ使用率が、次の値を超えたら自動的にｸﾘｰﾆﾝｸﾞする。";

// What a row's kind takes beyond its place and caption; each kind reads its own field.
struct Style {
  platform::LabelStyle label;
  platform::TextBoxStyle box;
  platform::ButtonRole role = platform::ButtonRole::Normal;
  int minimum = 0, maximum = 0, step = 1;
};

Style Plain(bool autoSize, platform::TextAlign align = platform::TextAlign::Left) {
  Style style;
  style.label.autoSize = autoSize;
  style.label.align = align;
  return style;
}

Style Bordered(platform::TextAlign align = platform::TextAlign::Left) {
  Style style;
  style.label.border = true;
  style.label.align = align;
  return style;
}

Style Filled(platform::Color color) {
  Style style;
  style.label.backColor = color;
  return style;
}

Style Box(platform::TextAlign align, int maxLength, bool readOnly) {
  Style style;
  style.box = platform::TextBoxStyle{align, maxLength, readOnly};
  return style;
}

Style Role(platform::ButtonRole role) {
  Style style;
  style.role = role;
  return style;
}

Style Range(int minimum, int maximum, int step) {
  Style style;
  style.minimum = minimum;
  style.maximum = maximum;
  style.step = step;
  return style;
}

const Style kNoStyle;

// A place in twips within a container whose corner lies at (left, top) on the form.
struct Origin {
  double left = 0;
  double top = 0;
};
constexpr Origin kForm{0, 0};
constexpr Origin kStrip{-240, 3480};  // the button strip; its own frame is not drawn
constexpr Origin kMemCl{4080, 120};   // inside FraMemCl
constexpr Origin kMeter{4080, 2400};  // inside FraMeter

// One control of the form: the member it fills, what it is, where (twips within its
// container), its caption (a label's text) and what its kind takes beside.
enum class Kind { Label, TextBox, CheckBox, Toggle, Button, List, Spin, Frame };
using Slot = std::variant<std::unique_ptr<platform::Label>*, std::unique_ptr<platform::TextBox>*,
                          std::unique_ptr<platform::CheckBox>*, std::unique_ptr<platform::Button>*,
                          std::unique_ptr<platform::ComboList>*, std::unique_ptr<platform::UpDown>*,
                          std::unique_ptr<platform::Frame>*>;
struct Row {
  Slot name;
  Kind kind;
  Origin in;
  double left, top, width, height;
  const char* caption;
  Style style;
};

// The row's place in pixels at the twips per pixel.
platform::Rect PlaceOf(const Row& row, double twipsPerPixel) {
  return platform::TwipsRect(row.in.left + row.left, row.in.top + row.top, row.width, row.height,
                             twipsPerPixel);
}

// Builds a row's control into its member; a name of another kind's type throws.
void Create(platform::Window& w, const Row& row, double twipsPerPixel) {
  const platform::Rect at = PlaceOf(row, twipsPerPixel);
  const Style& style = row.style;
  switch (row.kind) {
    case Kind::Label: {
      auto& label = *std::get<std::unique_ptr<platform::Label>*>(row.name);
      label = std::make_unique<platform::Label>(w, at, style.label);
      if (*row.caption != '\0') label->SetText(row.caption);
      break;
    }
    case Kind::TextBox:
      *std::get<std::unique_ptr<platform::TextBox>*>(row.name) =
          std::make_unique<platform::TextBox>(w, at, style.box);
      break;
    case Kind::CheckBox:
    case Kind::Toggle:
      *std::get<std::unique_ptr<platform::CheckBox>*>(row.name) =
          std::make_unique<platform::CheckBox>(w, at, row.caption, row.kind == Kind::Toggle);
      break;
    case Kind::Button:
      *std::get<std::unique_ptr<platform::Button>*>(row.name) =
          std::make_unique<platform::Button>(w, at, row.caption, style.role);
      break;
    case Kind::List:
      *std::get<std::unique_ptr<platform::ComboList>*>(row.name) =
          std::make_unique<platform::ComboList>(w, at);
      break;
    case Kind::Spin:
      *std::get<std::unique_ptr<platform::UpDown>*>(row.name) =
          std::make_unique<platform::UpDown>(w, at, style.minimum, style.maximum, style.step);
      break;
    case Kind::Frame:
      *std::get<std::unique_ptr<platform::Frame>*>(row.name) =
          std::make_unique<platform::Frame>(w, at, row.caption);
      break;
  }
}

// Every control of the form, in creation order, which is the order of the keyboard's Tab and
// the order a screen reader reads them in: a caption comes before what it names.
std::vector<Row> RowsOf(FrmOption& f) {
  using enum Kind;
  using platform::ButtonRole;
  using platform::TextAlign;
  // clang-format off
  return {
    // name                kind      in      left  top   width height caption, style
    {&f.LblFormSize,       Label,    kForm,  120,  260,  1065, 180,   "ﾊﾟﾈﾙのｻｲｽﾞ：", Plain(true)},
    {&f.TxtFormSize,       TextBox,  kForm,  1260, 240,  855,  270,   "", Box(TextAlign::Right, 4, false)},
    {&f.LblPixel,          Label,    kForm,  2160, 270,  615,  255,   "ﾋﾟｸｾﾙ", Plain(false)},
    {&f.ChkGraduation,     CheckBox, kForm,  2760, 240,  1095, 255,   "ｸﾞﾗﾃﾞｰｼｮﾝ", kNoStyle},
    {&f.LblPanelName,      Label,    kForm,  120,  620,  1035, 180,   "ﾊﾟﾈﾙ表示名：", Plain(true)},
    {&f.TxtPanelName,      TextBox,  kForm,  1260, 600,  1695, 270,   "", Box(TextAlign::Left, 10, false)},
    // Each colour's row: its caption, its swatch and its button, in the order they are read.
    {&f.LblFormColor,      Label,    kForm,  240,  980,  855,  180,   "ﾊﾟﾈﾙの色：", Plain(true)},
    {&f.LblColor[0],       Label,    kForm,  1260, 960,  855,  255,   "", Bordered()},
    {&f.cmdColor[0],       Button,   kForm,  2280, 960,  1335, 305,   "色の設定", Role(ButtonRole::Normal)},
    {&f.LblPinColor,       Label,    kForm,  465,  1340, 630,  180,   "針の色：", Plain(true, TextAlign::Right)},
    {&f.LblColor[1],       Label,    kForm,  1260, 1320, 855,  255,   "", Bordered()},
    {&f.cmdColor[1],       Button,   kForm,  2280, 1320, 1335, 305,   "色の設定", Role(ButtonRole::Normal)},
    {&f.LblFontColor,      Label,    kForm,  255,  1700, 840,  180,   "ﾌｫﾝﾄの色：", Plain(true, TextAlign::Right)},
    {&f.LblColor[2],       Label,    kForm,  1260, 1680, 855,  255,   "", Bordered()},
    {&f.cmdColor[2],       Button,   kForm,  2280, 1680, 1335, 305,   "色の設定", Role(ButtonRole::Normal)},
    {&f.LblFontColor1,     Label,    kForm,  0,    1935, 1215, 480,   "ﾌｫﾝﾄの色　　(使用率80%超)：", Plain(false, TextAlign::Right)},
    {&f.LblColor[3],       Label,    kForm,  1260, 2040, 855,  255,   "", Bordered()},
    {&f.cmdColor[3],       Button,   kForm,  2280, 2040, 1335, 305,   "色の設定", Role(ButtonRole::Normal)},
    {&f.LblFontSize,       Label,    kForm,  120,  2420, 1050, 180,   "ﾌｫﾝﾄのｻｲｽﾞ：", Plain(true)},
    {&f.LblSelectFontSize, Label,    kForm,  1260, 2400, 855,  255,   "", Bordered(TextAlign::Right)},
    {&f.CmdFontSet,        Button,   kForm,  2280, 2400, 1335, 305,   "ﾌｫﾝﾄの設定", Role(ButtonRole::Normal)},
    {&f.LblFontName,       Label,    kForm,  480,  2780, 660,  180,   "ﾌｫﾝﾄ名：", Plain(true, TextAlign::Right)},
    {&f.LblSelectFontName, Label,    kForm,  1260, 2760, 2535, 255,   "", Bordered()},
    {&f.LblIntTim,         Label,    kForm,  360,  3160, 810,  180,   "更新間隔：", Plain(true)},
    {&f.CboIntTim,         List,     kForm,  1260, 3120, 1695, 300,   "", kNoStyle},
    {&f.ChkOptEx,          Toggle,   kForm,  3000, 3080, 855,  375,   "拡張", kNoStyle},
    {&f.CmdOK,             Button,   kStrip, 1200, 120,  855,  375,   "OK", Role(ButtonRole::Default)},
    {&f.CmdCan,            Button,   kStrip, 2160, 120,  855,  375,   "ｷｬﾝｾﾙ", Role(ButtonRole::Cancel)},
    {&f.CmdApply,          Button,   kStrip, 3120, 120,  855,  375,   "適用", Role(ButtonRole::Normal)},
    // The etched separator between the panes.
    {&f.Line1_1,           Label,    kForm,  3990, 0,    15,   4080,  "", Filled(kBlack)},
    {&f.Line1_0,           Label,    kForm,  4000, 0,    15,   4080,  "", Filled(kWhite)},
    {&f.FraMemCl,          Frame,    kForm,  4080, 120,  3015, 2175,  "ﾒﾓﾘｸﾘｰﾆﾝｸﾞの設定", kNoStyle},
    {&f.Label2,            Label,    kMemCl, 120,  360,  1110, 180,   "ﾒﾓﾘｸﾘｰﾆﾝｸﾞ量", Plain(true)},
    {&f.CboMemClSz,        List,     kMemCl, 1440, 320,  1455, 300,   "", kNoStyle},
    {&f.ChkAtClMem,        CheckBox, kMemCl, 120,  720,  2775, 375,   kThresholdCaption, kNoStyle},
    {&f.CboAtClMemUse,     List,     kMemCl, 1440, 1100, 1455, 300,   "", kNoStyle},
    {&f.Label1,            Label,    kMemCl, 120,  1560, 1275, 420,   "自動ｸﾘｰﾆﾝｸﾞの最小実行間隔", Plain(false)},
    {&f.TxtAtClMinIntTim,  TextBox,  kMemCl, 1440, 1680, 855,  270,   "", Box(TextAlign::Right, 3, true)},
    {&f.UpDownAtClMinIntTim, Spin,     kMemCl, 2280, 1680, 240,  255,   "", Range(1, 180, 1)},
    {&f.Label3,            Label,    kMemCl, 2550, 1720, 180,  180,   "分", Plain(true)},
    {&f.FraMeter,          Frame,    kForm,  4080, 2400, 3015, 615,   "ﾒｰﾀｰの設定", kNoStyle},
    {&f.Label4,            Label,    kMeter, 120,  240,  975,  255,   "０針の位置", Plain(false)},
    {&f.TxtIni0Pin,        TextBox,  kMeter, 1440, 200,  855,  270,   "", Box(TextAlign::Right, 0, true)},
    {&f.UpDown0Pin,        Spin,     kMeter, 2280, 195,  240,  255,   "", Range(0, 70, 1)},
    // Below the client area and hidden: never seen nor reached by the keyboard, they hold
    // the chosen font style.
    {&f.ChkFontBold,       CheckBox, kForm,  240,  4560, 735,  255,   "太字", kNoStyle},
    {&f.ChkFontItalic,     CheckBox, kForm,  960,  4560, 735,  255,   "斜体", kNoStyle},
    {&f.ChkFontUnderLIne,  CheckBox, kForm,  1680, 4560, 735,  255,   "下線", kNoStyle},
    {&f.ChkFontStrikethru, CheckBox, kForm,  2400, 4560, 975,  255,   "字消し", kNoStyle},
  };
  // clang-format on
}

bool DigitOrBackspace(char32_t c) { return (c >= U'0' && c <= U'9') || c == 8; }

// A colour as a screen reader reads a swatch: "#RRGGBB".
std::string ColorValue(platform::Color color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (const int shift : {0, 8, 16}) {
    const unsigned byte = (color >> shift) & 0xFF;
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

}  // namespace

FrmOption::FrmOption(AppState& app, FrmMain& gauge)
    : app_(app), gauge_(gauge), window_(platform::WindowOptions{"", false, true}) {
  window_.Resize(platform::TwipsToPixels(kFormWidth, TwipsPerPixel()),
                 platform::TwipsToPixels(kFormHeight, TwipsPerPixel()));
  CreateControls();
  window_.onClose = [this] { Cancel(); };
  // On a monitor of another resolution: the system's place, and every control's twips anew.
  window_.onDpiChanged = [this](int, const platform::Rect& suggested) {
    window_.SetBounds(suggested);
    LayOut();
  };
}

void FrmOption::LayOut() {
  const double twipsPerPixel = TwipsPerPixel();
  for (const Row& row : RowsOf(*this)) {
    const platform::Rect at = PlaceOf(row, twipsPerPixel);
    std::visit([&at](auto* member) { (*member)->SetBounds(at); }, row.name);
  }
  FitCaptions();
}

void FrmOption::FitCaptions() {
  const double twipsPerPixel = TwipsPerPixel();
  std::vector<platform::Fitted> left, right;
  for (const Row& row : RowsOf(*this)) {
    const double x = row.in.left + row.left, y = row.in.top + row.top;
    if (y >= kFormHeight) continue;  // the hidden style boxes below the client area
    auto& pane = x < kSeparatorLeft ? left : right;
    std::visit([&pane](auto* member) { pane.emplace_back(**member); }, row.name);
  }
  const int bottom = platform::TwipsToPixels(kFormHeight, twipsPerPixel);
  platform::FitCaptions(left, {0, 0, platform::TwipsToPixels(kNarrowClientWidth, twipsPerPixel), bottom});
  platform::FitCaptions(right, {0, 0, platform::TwipsToPixels(kFormWidth, twipsPerPixel), bottom});
}

void FrmOption::CreateControls() {
  for (const Row& row : RowsOf(*this)) Create(window_, row, TwipsPerPixel());
  FitCaptions();

  TxtFormSize->onKeyPress = DigitOrBackspace;
  for (int i = 0; i < 4; ++i) cmdColor[i]->onClick = [this, i] { ColorClick(i); };
  CmdFontSet->onClick = [this] { FontSetClick(); };
  for (const ListItem& item : IntervalItems()) CboIntTim->AddItem(item.text, item.data);
  ChkOptEx->onClick = [this] { OptExClick(); };
  CmdOK->onClick = [this] { Ok(); };
  CmdCan->onClick = [this] { Cancel(); };
  CmdApply->onClick = [this] { Apply(); };
  TxtAtClMinIntTim->onKeyPress = DigitOrBackspace;
  UpDownAtClMinIntTim->onChange = [this] {
    TxtAtClMinIntTim->SetText(std::to_string(UpDownAtClMinIntTim->Value()));
  };
  UpDown0Pin->onChange = [this] { TxtIni0Pin->SetText(std::to_string(UpDown0Pin->Value())); };
  for (auto* style : {&ChkFontBold, &ChkFontItalic, &ChkFontUnderLIne, &ChkFontStrikethru})
    (*style)->SetVisible(false);
  NameControls();
}

// What a screen reader says of each input: the caption beside it, and the unit after it.
void FrmOption::NameControls() {
  TxtFormSize->SetLabel(*LblFormSize);
  TxtFormSize->SetAccessibleDescription(LblPixel->Text());
  TxtPanelName->SetLabel(*LblPanelName);
  // The swatches by the caption of their row, and the four buttons of the same caption told
  // apart by the colour each changes.
  const platform::Label* captions[4] = {LblFormColor.get(), LblPinColor.get(),
                                        LblFontColor.get(), LblFontColor1.get()};
  for (int i = 0; i < 4; ++i) {
    LblColor[i]->SetAccessibleName(captions[i]->Text());
    cmdColor[i]->SetAccessibleDescription(captions[i]->Text());
  }
  LblSelectFontSize->SetAccessibleName(LblFontSize->Text());
  LblSelectFontName->SetAccessibleName(LblFontName->Text());
  CboIntTim->SetLabel(*LblIntTim);
  CboMemClSz->SetLabel(*Label2);
  // The threshold's caption is the check box's above it.
  CboAtClMemUse->SetAccessibleName(kThresholdCaption);
  TxtAtClMinIntTim->SetLabel(*Label1);
  UpDownAtClMinIntTim->SetLabel(*Label1);
  TxtAtClMinIntTim->SetAccessibleDescription(Label3->Text());
  UpDownAtClMinIntTim->SetAccessibleDescription(Label3->Text());
  TxtIni0Pin->SetLabel(*Label4);
  UpDown0Pin->SetLabel(*Label4);
}

void FrmOption::ShowColor(int index, platform::Color color) {
  LblColor[index]->SetBackColor(color);
  LblColor[index]->SetAccessibleValue(ColorValue(LblColor[index]->BackColor()));
}

}  // namespace tavik
