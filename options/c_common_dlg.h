// The system's common dialogs behind plain properties and show methods: a caller sets the
// owner and the input properties, calls one show method, reads CancelButton and the results.
#pragma once
#include <cstdint>
#include <string>

#include "platform/pickers.h"
#include "platform/window.h"

namespace tavik {

// Own conditions, in the extended error codes' numbering (see ErrDescription).
inline constexpr std::int32_t kErrHelpFailed = 16;
inline constexpr std::int32_t kErrNoFileNameMemory = 15;
inline constexpr std::int32_t kErrCancelChosen = 12;
// The system's "could not allocate memory" code, reported when a picker's memory failed.
inline constexpr std::int32_t kErrMemAllocFailure = 9;

// The text of an extended error code; "未知のｴﾗｰです。" for 0 and every code without one.
std::string ErrorText(std::int32_t errNumber);

class cCommonDlg {
 public:
  cCommonDlg();

  // The owner window. Setting it copies the owner's font into the font properties.
  platform::Window* Form() const { return form_; }
  void SetForm(platform::Window& form);

  // Writing builds the filter list: "|" separates the parts.
  const std::string& Filter() const { return filter_; }
  void SetFilter(const std::string& filter);
  void Setflags(std::int32_t flags) { flags_ = flags; }
  std::int32_t flags() const { return flags_; }
  void SetDialogTitle(const std::string& title) { dialogTitle_ = title; }
  void SetMaxFileSize(std::int32_t size) { maxFileSize_ = size; }
  void SetInitDir(const std::string& dir) { initDir_ = dir; }
  const std::string& FileName() const { return fileName_; }
  void SetFileName(const std::string& name) { fileName_ = name; }
  void SetFilterIndex(std::int16_t index) { filterIndex_ = index; }
  void SetDefaultExt(const std::string& ext) { defaultExt_ = ext; }
  void SetFileTitle(const std::string& title) { fileTitle_ = title; }
  const std::string& FileTitle() const { return fileTitle_; }
  void ShowOpen();
  void ShowSave();

  std::uint32_t Color() const { return color_; }
  void SetColor(std::uint32_t color) { color_ = color; }
  void ShowColor();

  bool FontBold() const { return fontBold_; }
  void SetFontBold(bool value) { fontBold_ = value; }
  bool FontItalic() const { return fontItalic_; }
  void SetFontItalic(bool value) { fontItalic_ = value; }
  const std::string& FontName() const { return fontName_; }
  void SetFontName(const std::string& name) { fontName_ = name; }
  std::int16_t FontSize() const { return fontSize_; }
  void SetFontSize(std::int16_t size) { fontSize_ = size; }
  bool FontStrikethru() const { return fontStrikethru_; }
  void SetFontStrikethru(bool value) { fontStrikethru_ = value; }
  bool FontUnderline() const { return fontUnderline_; }
  void SetFontUnderline(bool value) { fontUnderline_ = value; }
  std::int32_t Max() const { return max_; }
  void SetMax(std::int32_t value) { max_ = value; }
  std::int32_t Min() const { return min_; }
  void SetMin(std::int32_t value) { min_ = value; }
  void ShowFont();

  std::int32_t ToPage() const { return toPage_; }
  void SetToPage(std::int32_t page) { toPage_ = page; }
  std::int32_t Copies() const { return copies_; }
  void SetCopies(std::int32_t copies) { copies_ = copies; }
  std::int32_t PrinterDefault() const { return printerDefault_; }
  void SetPrinterDefault(std::int32_t value) { printerDefault_ = value; }
  // A device context is as wide as a pointer on the system.
  std::intptr_t hdc() const { return hdc_; }
  void Sethdc(std::intptr_t dc) { hdc_ = dc; }
  std::int32_t FromPage() const { return fromPage_; }
  void SetFromPage(std::int32_t page) { fromPage_ = page; }
  void ShowPrinter();

  const std::string& HelpFile() const { return helpFile_; }
  void SetHelpFile(const std::string& file) { helpFile_ = file; }
  std::int32_t HelpCommand() const { return helpCommand_; }
  void SetHelpCommand(std::int32_t command) { helpCommand_ = command; }
  std::int32_t HelpContext() const { return helpContext_; }
  void SetHelpContext(std::int32_t context) { helpContext_ = context; }
  // Kept as a number; a text that is not one is refused (std::invalid_argument).
  std::string HelpKey() const { return std::to_string(helpKey_); }
  void SetHelpKey(const std::string& key);
  void ShowHelp();

  const std::string& HtmlHelpFile() const { return htmlHelpFile_; }
  void SetHtmlHelpFile(const std::string& file) { htmlHelpFile_ = file; }
  std::int32_t HtmlHelpCommand() const { return htmlHelpCommand_; }
  void SetHtmlHelpCommand(std::int32_t command) { htmlHelpCommand_ = command; }
  std::int32_t HtmlHelpContext() const { return htmlHelpContext_; }
  void SetHtmlHelpContext(std::int32_t context) { htmlHelpContext_ = context; }
  const std::string& HtmlHelpKey() const { return htmlHelpKey_; }
  void SetHtmlHelpKey(const std::string& key) { htmlHelpKey_ = key; }
  void ShowHtmlHelp();

  bool CancelError() const { return cancelError_; }
  void SetCancelError(bool value) { cancelError_ = value; }
  // Writing runs the dialog of that number: 1 open, 2 save, 3 colour, 4 font, 5 printer,
  // 6 help; any other number is only kept.
  std::int16_t Action() const { return action_; }
  void SetAction(std::int16_t action);
  bool CancelButton() const { return cancelButton_; }
  std::string ErrDescription() const { return ErrorText(errNumber_); }
  std::int32_t ErrNumber() const { return errNumber_; }

  // What was last shown as the filter list and the initial folder, for the file dialogs.
  const std::string& FilterList() const { return filterList_; }
  const std::string& InitDir() const { return initDir_; }

 private:
  platform::Window& Owner() const;
  void ShowFile(bool save);
  void Report(const platform::PickerOutcome& outcome);

  std::string htmlHelpFile_;
  std::int32_t htmlHelpCommand_ = 0;
  std::int32_t htmlHelpContext_ = 0;
  std::string htmlHelpKey_;
  platform::Window* form_ = nullptr;
  std::int32_t errNumber_ = 0;
  bool cancelButton_ = false;
  std::int16_t action_ = 0;
  bool cancelError_ = false;
  std::string filterList_;
  std::string filter_;
  std::int32_t maxFileSize_ = 255;
  std::string dialogTitle_ = "Open File";
  std::string initDir_;
  std::string fileName_;
  std::int16_t filterIndex_ = 0;
  std::int32_t flags_ = 0;
  std::string defaultExt_;
  std::string fileTitle_;
  std::uint32_t color_ = 0;
  bool fontBold_ = false;
  bool fontItalic_ = false;
  std::string fontName_;
  std::int16_t fontSize_ = 0;
  bool fontStrikethru_ = false;
  bool fontUnderline_ = false;
  std::int32_t max_ = 0;
  std::int32_t min_ = 0;
  std::intptr_t hdc_ = 0;
  std::int32_t fromPage_ = 0;
  std::int32_t toPage_ = 0;
  std::int32_t copies_ = 0;
  std::int32_t printerDefault_ = 0;
  std::string helpFile_;
  std::int32_t helpCommand_ = 0;
  std::int32_t helpContext_ = 0;
  std::int32_t helpKey_ = 0;
};

}  // namespace tavik
