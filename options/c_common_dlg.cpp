/*
 * Runs the system's colour, font, file, print and help dialogs from values kept in one object. The
 * show methods copy stored inputs into a picker's structure, call the platform layer and, on
 * confirmation, copy the results back over the same fields, so a second call starts from the last
 * results. The colour and font dialogs pass their outcome to Report, while the file and print
 * methods judge it themselves. Failures are kept as a number that ErrorText turns into Japanese
 * text. SetForm belongs before the font setters, because it overwrites those fields.
 */
#include "options/c_common_dlg.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/convert.h"

namespace tavik {

namespace {

// The table's numbers are 32767 minus the extended error code, as a 16-bit value.
const std::map<std::int16_t, const char*>& ErrorTable() {
  // Built at the first call and kept from then on, so ErrorText can hand out text from it without
  // rebuilding the map.
  static const std::map<std::int16_t, const char*> table = {
      {-32768, "関数がダイアログ ボックスをロードできません。"},
      {20476, "メンバ lpstrFile が指すバッファが小さすぎます。"},
      {20477, "ファイル名が無効です。"},
      {20478, "メモリ不足のために、リスト ボックスをサブクラス化できません。"},
      {24574, "フォントが存在しません。"},
      {28660, "WIN.INI ファイル内の [devices] セクションに、必要なプリンタについてのエントリがありません。"},
      {28661, "PrintDlg 関数が情報コンテキストを作成できません。"},
      {28662, "DevMode データ構造と DevNames データ構造のデータが異なるプリンタを指しています。"},
      {28663, "通常使うプリンタが設定されていません。"},
      {28664, "プリンタ ドライバが見つかりません。"},
      {28665, "PrintDlg 関数を初期化できません。"},
      {28666, "プリンタ ドライバが DevMode データ構造を初期化できません。"},
      {28667, "PrintDlg 関数が、指定したプリンタ ドライバをロードできません。"},
      {28668, "PDReturnDefault フラグが設定されていますが、hDevMode フィールドまたは hDevNames フィールドが 0 ではありません。"},
      {28669, "CommonDialog 関数が WIN.INI の [devices] セクションの文字列を解析できません。"},
      {28670, "必要なリソースを読み込めません。"},
      {28671, "PDReturnDefault フラグが設定されていますが、hDevMode フィールドまたは hDevNames フィールドが 0 ではありません。"},
      {32751, "Microsoft Windows のヘルプを呼び出せません。"},
      {32752, "FileName プロパティまたは Filter プロパティにメモリを割り当てられません。"},
      {32755, "[キャンセル] ボタンが選択されました。"},
      {32757, "関数が、ハンドルに関連付けられたメモリをロックできません。"},
      {32758, "関数が、内部のデータ構造にメモリを割り当てられません。"},
      {32759, "関数が指定したリソースをロックできません。"},
      {32760, "関数が指定したリソースをロードできません。"},
      {32761, "関数が指定したリソースをロードできません。"},
      {32765, "関数を初期化できません。"},
  };
  return table;
}

// Code 12 gives 32755, the row of the cancel button. Code 65535 gives -32768: the difference is
// cut to 16 bits first and then read as signed.
constexpr std::int16_t kTableOfCode(std::int32_t code) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(32767 - code));
}

// The face-name field holds 31 bytes in the ANSI code page and its terminator.
std::string FitFaceName(const std::string& name) {
  // Grows the name by one whole UTF-8 character at a time, so the cut never splits one. The limit
  // is measured in ANSI bytes, not UTF-8 bytes: of twenty characters that take two ANSI bytes
  // each, fifteen fit (30 bytes), since a sixteenth would need 32.
  std::string fitted;
  std::size_t i = 0;
  while (i < name.size()) {
    std::size_t next = i + 1;
    while (next < name.size() && (static_cast<unsigned char>(name[next]) & 0xC0) == 0x80) ++next;
    const std::string longer = fitted + name.substr(i, next - i);
    if (platform::AnsiByteLength(longer) > 31) break;
    fitted = longer;
    i = next;
  }
  return fitted;
}

std::int16_t Round16(double value) {
  return static_cast<std::int16_t>(platform::RoundHalfEven(value));
}

// The error_code form keeps a failed lookup from throwing out of the constructor; the initial
// folder is then empty.
std::string CurrentDirectory() {
  std::error_code error;
  const auto path = std::filesystem::current_path(error);
  if (error) return {};
  const auto text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

std::string ErrorText(std::int32_t errNumber) {
  if (errNumber != 0) {
    const auto& table = ErrorTable();
    const auto row = table.find(kTableOfCode(errNumber));
    if (row != table.end()) return row->second;
  }
  return "未知のｴﾗｰです。";
}

// The filter list is joined piece by piece because a nul inside a literal would end the text
// early. Filter() stays empty until SetFilter is called, although a default list is in place.
cCommonDlg::cCommonDlg()
    : filterList_(std::string("All Files (*.*)") + '\0' + "*.*" + '\0'),
      initDir_(CurrentDirectory()),
      defaultExt_(1, '\0'),
      fileTitle_(254, ' ') {}

// For the colour and font dialogs, which need an owner to work with; the file, print and help
// calls pass form_ on even when it is null.
platform::Window& cCommonDlg::Owner() const {
  if (!form_) throw std::logic_error("the dialog has no owner form");
  return *form_;
}

// Keeps a plain pointer, so the form must outlive its use here. The size is rounded to whole
// points.
void cCommonDlg::SetForm(platform::Window& form) {
  form_ = &form;
  const platform::FontSpec font = form.Font();
  fontBold_ = font.bold;
  fontItalic_ = font.italic;
  fontName_ = font.name;
  fontSize_ = Round16(font.sizePoints);
  fontStrikethru_ = font.strikethrough;
  fontUnderline_ = font.underline;
}

// "Text|*.txt" becomes the parts "Text" and "*.txt", each ended by a nul. A trailing "|" already
// supplies the last nul, so no second one is added; an empty filter becomes a single nul.
void cCommonDlg::SetFilter(const std::string& filter) {
  filter_ = filter;
  filterList_ = filter;
  for (char& c : filterList_) {
    if (c == '|') c = '\0';
  }
  if (filterList_.empty() || filterList_.back() != '\0') filterList_ += '\0';
}

// The number is checked before it is stored, so a refused text leaves the old key in place.
void cCommonDlg::SetHelpKey(const std::string& key) {
  const auto number = platform::ToInt32(key);
  if (!number) throw std::invalid_argument("the help key is not a number");
  helpKey_ = *number;
}

void cCommonDlg::SetAction(std::int16_t action) {
  action_ = action;
  switch (action) {
    case 1: ShowOpen(); break;
    case 2: ShowSave(); break;
    case 3: ShowColor(); break;
    case 4: ShowFont(); break;
    case 5: ShowPrinter(); break;
    case 6: ShowHelp(); break;
    default: break;
  }
}

// Turns an outcome into the cancel flag and error number. A confirmation leaves errNumber_ as it
// was, so CancelButton is what tells a caller whether to take the result.
void cCommonDlg::Report(const platform::PickerOutcome& outcome) {
  switch (outcome.end) {
    case platform::PickerEnd::Confirmed:
      cancelButton_ = false;
      break;
    case platform::PickerEnd::Cancelled:
      cancelButton_ = true;
      errNumber_ = static_cast<std::int32_t>(outcome.extendedError);
      break;
    case platform::PickerEnd::NoMemory:
      // Nothing was shown: that is no choice of the user's.
      cancelButton_ = true;
      errNumber_ = kErrMemAllocFailure;
      break;
  }
}

void cCommonDlg::ShowColor() {
  platform::ColorPick pick;
  pick.color = color_;
  pick.flags = static_cast<std::uint32_t>(flags_);
  pick.customColors.fill(0xFFFFFF);  // afresh at every call: nothing is remembered
  const platform::PickerOutcome outcome = platform::PickColor(Owner(), pick);
  Report(outcome);
  // After a memory failure the colour is 0, which is also plain black, so the cancel flag must be
  // read before the colour.
  color_ = outcome.end == platform::PickerEnd::NoMemory ? 0 : pick.color;
}

void cCommonDlg::ShowFont() {
  platform::Window& owner = Owner();
  const double pixelsPerInch = owner.PixelsPerInchY();
  platform::FontPick pick;
  // Points to pixels: 12 points at 96 pixels per inch is 12 / 0.75 = 16.
  pick.font.height = std::abs(static_cast<int>(
      platform::RoundHalfEven(fontSize_ / (72.0 / pixelsPerInch))));
  pick.font.weight = fontBold_ ? 700 : 400;
  pick.font.italic = fontItalic_;
  pick.font.underline = fontUnderline_;
  pick.font.strikeOut = fontStrikethru_;
  pick.font.faceName = FitFaceName(fontName_);
  pick.color = color_;
  // The added flag makes the picker start from the font filled in above, whatever flags the caller
  // set.
  pick.flags = static_cast<std::uint32_t>(flags_) | platform::kFontInitToLogFont;
  pick.minSize = min_;
  pick.maxSize = max_;
  const platform::PickerOutcome outcome = platform::PickFont(owner, pick);
  Report(outcome);
  // A memory failure keeps the font properties as the caller set them, whereas a cancel clears
  // them below.
  if (outcome.end == platform::PickerEnd::NoMemory) return;
  if (cancelButton_) {
    fontBold_ = false;
    fontItalic_ = false;
    fontName_.clear();
    fontSize_ = 0;
    fontStrikethru_ = false;
    fontUnderline_ = false;
    color_ = 0;
    return;
  }
  // The picker's weight is reduced to a yes or no: 600 counts as bold and goes in as 700 next
  // time.
  fontBold_ = pick.font.weight >= 500;
  fontItalic_ = pick.font.italic;
  fontName_ = pick.font.faceName;
  // The height may come back negative, hence the absolute value: -16 at 96 pixels per inch gives
  // 12 points.
  fontSize_ = Round16(std::abs(72.0 / owner.PixelsPerInchY() * pick.font.height));
  fontStrikethru_ = pick.font.strikeOut;
  fontUnderline_ = pick.font.underline;
  color_ = pick.color;
}

void cCommonDlg::ShowOpen() { ShowFile(false); }
void cCommonDlg::ShowSave() { ShowFile(true); }

void cCommonDlg::ShowFile(bool save) {
  action_ = save ? 2 : 1;
  errNumber_ = 0;
  platform::FileDialog dialog;
  dialog.save = save;
  dialog.filter = filterList_;
  dialog.filterIndex = filterIndex_;
  dialog.fileName = fileName_;
  dialog.maxFileSize = maxFileSize_;
  dialog.fileTitle = fileTitle_;
  dialog.initialDir = initDir_;
  dialog.title = dialogTitle_;
  // Cut at the first nul, so the constructor's single nul means no default extension; a text
  // without a nul is taken whole.
  dialog.defaultExt = defaultExt_.substr(0, defaultExt_.find('\0'));
  dialog.flags = static_cast<std::uint32_t>(flags_);
  const platform::PickerOutcome outcome = platform::PickFile(form_, dialog);
  if (outcome.end == platform::PickerEnd::Confirmed) {
    cancelButton_ = false;
    // A double nul ends the result. Single nuls before it stay, as they separate the parts of a
    // multiple selection.
    const auto end = dialog.fileName.find(std::string(2, '\0'));
    fileName_ = dialog.fileName.substr(0, end);
    const auto first = dialog.fileTitle.find_first_not_of(' ');
    const auto last = dialog.fileTitle.find_last_not_of(' ');
    fileTitle_ = first == std::string::npos ? "" : dialog.fileTitle.substr(first, last - first + 1);
    filterIndex_ = static_cast<std::int16_t>(dialog.filterIndex);
    return;
  }
  errNumber_ = outcome.end == platform::PickerEnd::NoMemory
                   ? kErrNoFileNameMemory
                   : static_cast<std::int32_t>(outcome.extendedError);
  // A cancel sets the cancel flag and empties the file name only when CancelError is on; otherwise
  // both keep their earlier values. A plain cancel carries no error code, so it gets 12 here.
  if (cancelError_) {
    cancelButton_ = true;
    fileName_.clear();
    if (errNumber_ == 0) errNumber_ = kErrCancelChosen;
  }
}

// min_ and max_ are the page limits here but the size limits in ShowFont, so one object used for
// both needs them set again in between. The fields are written back only after a confirmation.
void cCommonDlg::ShowPrinter() {
  action_ = 5;
  platform::PrintDialog dialog;
  dialog.dc = hdc_;
  dialog.flags = static_cast<std::uint32_t>(flags_);
  dialog.fromPage = fromPage_;
  dialog.toPage = toPage_;
  dialog.minPage = min_;
  dialog.maxPage = max_;
  dialog.copies = copies_;
  const platform::PickerOutcome outcome = platform::PickPrinter(form_, dialog);
  if (outcome.end != platform::PickerEnd::Confirmed) {
    errNumber_ = static_cast<std::int32_t>(outcome.extendedError);
    if (cancelError_) cancelButton_ = true;
    return;
  }
  cancelButton_ = false;
  hdc_ = dialog.dc;
  fromPage_ = dialog.fromPage;
  toPage_ = dialog.toPage;
  min_ = dialog.minPage;
  max_ = dialog.maxPage;
  copies_ = dialog.copies;
}

void cCommonDlg::ShowHelp() {
  if (helpFile_.empty() || helpCommand_ == 0) return;
  // The context goes through 32 unsigned bits first, so that -1 is passed as 0xFFFFFFFF and not
  // widened to 64 set bits.
  if (!platform::ShowHelp(form_, helpFile_, static_cast<std::uint32_t>(helpCommand_),
                          static_cast<std::uintptr_t>(static_cast<std::uint32_t>(helpContext_)))) {
    errNumber_ = kErrHelpFailed;
  }
}

// Unlike ShowHelp, command 0 is let through, because in HTML Help it is the command that displays
// a topic.
void cCommonDlg::ShowHtmlHelp() {
  if (htmlHelpFile_.empty()) return;
  if (!platform::ShowHtmlHelp(
          form_, htmlHelpFile_, static_cast<std::uint32_t>(htmlHelpCommand_),
          static_cast<std::uintptr_t>(static_cast<std::uint32_t>(htmlHelpContext_)))) {
    errNumber_ = kErrHelpFailed;
  }
}

}  // namespace tavik
