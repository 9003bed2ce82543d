// The pickers as GTK's own dialogs: GtkColorChooserDialog and GtkFontChooserDialog, modal to
// their owner, run in a nested loop. Files through GtkFileChooserDialog; no printing and no
// help viewers here.
#include "platform/pickers.h"

#include <algorithm>
#include <cmath>

#include "platform/gtk/toolkit.h"
#include "platform/gtk/window_impl.h"

namespace platform {

namespace {

// Both carry 0 in the second field, which tells a plain cancel from PickPrinter's: that one is
// also Cancelled but carries kNoDefaultPrinter.
constexpr PickerOutcome kConfirmed{PickerEnd::Confirmed, 0};
constexpr PickerOutcome kCancelled{PickerEnd::Cancelled, 0};
// What the system's dialogs answer where no printer is set up (PDERR_NODEFAULTPRN).
constexpr std::uint32_t kNoDefaultPrinter = 0x1008;

// Null when there is no owner, which PickFile allows, or when the owner has no widget; the dialog
// then opens without a parent.
GtkWindow* ParentOf(Window* owner) {
  if (!owner) return nullptr;
  GtkWidget* window = gtk::ImplOf(*owner).window;
  return window ? GTK_WINDOW(window) : nullptr;
}

// Runs the dialog to its answer and destroys it.
bool Accepted(GtkWidget* dialog) {
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  const gint response = gtk_dialog_run(GTK_DIALOG(dialog));
  // The colour and font dialogs answer OK, the file dialog's button is given ACCEPT; anything
  // else, such as closing the dialog's window, counts as a cancel. The dialog still exists here,
  // since the callers read the choice from it before they destroy it.
  return response == GTK_RESPONSE_OK || response == GTK_RESPONSE_ACCEPT;
}

// Rounds to the nearest step of 0 to 255 after clamping: 0.5 gives 127.5 and so 128, and 1.2 gives
// 255.
int Channel(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

}  // namespace

PickerOutcome PickColor(Window& owner, ColorPick& pick) {
  if (!gtk::EnsureToolkit()) return PickerOutcome{PickerEnd::NoMemory, 0};
  GtkWidget* dialog = gtk_color_chooser_dialog_new("色の設定", ParentOf(&owner));
  gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
  // Without the flag the dialog opens on its own colour; pick.color is written only after a
  // confirmed choice.
  if (pick.flags & kColorRgbInit) {
    const GdkRGBA start = gtk::ToRgba(pick.color);
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &start);
  }
  const bool ok = Accepted(dialog);
  if (ok) {
    GdkRGBA chosen;
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &chosen);
    pick.color = Rgb(Channel(chosen.red), Channel(chosen.green), Channel(chosen.blue));
  }
  gtk_widget_destroy(dialog);
  return ok ? kConfirmed : kCancelled;
}

PickerOutcome PickFont(Window& owner, FontPick& pick) {
  if (!gtk::EnsureToolkit()) return PickerOutcome{PickerEnd::NoMemory, 0};
  // The owner's vertical resolution converts heights to points on the way in and back to pixels on
  // the way out, so both must use this one value.
  const double pixelsPerInch = owner.PixelsPerInchY();
  GtkWidget* dialog = gtk_font_chooser_dialog_new("フォント", ParentOf(&owner));
  if ((pick.flags & kFontInitToLogFont) && !pick.font.faceName.empty()) {
    // In whole points, as the system's dialog shows the height it is given.
    // A face that no family has (the Windows names) would open the picker on nothing.
    FontSpec start{gtk::InstalledFamilyFor(pick.font.faceName),
                   static_cast<double>(std::lround(std::abs(pick.font.height) * 72.0 / pixelsPerInch)),
                   pick.font.weight >= 600, pick.font.italic};
    // A height of 0 rounds to 0 points, which is no usable size, so the default font's size stands
    // in. A height of -16 at 96 pixels per inch gives 12 and stays.
    if (start.sizePoints <= 0) start.sizePoints = DefaultFont().sizePoints;
    PangoFontDescription* description = gtk::DescriptionOf(start);
    gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(dialog), description);
    pango_font_description_free(description);
  }
  const bool ok = Accepted(dialog);
  if (ok) {
    if (PangoFontDescription* chosen = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(dialog))) {
      if (const char* family = pango_font_description_get_family(chosen))
        pick.font.faceName = family;
      // Pango counts in units of 1/PANGO_SCALE: 12288 is 12. An absolute size is in pixels instead
      // and is turned into points by the next line.
      double points = static_cast<double>(pango_font_description_get_size(chosen)) / PANGO_SCALE;
      if (pango_font_description_get_size_is_absolute(chosen)) points = points * 72 / pixelsPerInch;
      // The limits act on the answer, not in the dialog: with 8 to 20, a choice of 24 becomes 20.
      // std::clamp needs its bounds in order, hence the check of maxSize against minSize.
      if ((pick.flags & kFontLimitSize) && pick.maxSize >= pick.minSize && pick.minSize > 0)
        points = std::clamp(points, static_cast<double>(pick.minSize),
                            static_cast<double>(pick.maxSize));
      // The character height, as the system's dialog gives a point size.
      pick.font.height = -static_cast<int>(std::lround(points * pixelsPerInch / 72));
      pick.font.weight = static_cast<int>(pango_font_description_get_weight(chosen));
      // Oblique counts as italic too.
      pick.font.italic = pango_font_description_get_style(chosen) != PANGO_STYLE_NORMAL;
      pango_font_description_free(chosen);
    }
  }
  gtk_widget_destroy(dialog);
  return ok ? kConfirmed : kCancelled;
}

// UTF-8 is the code page here.
std::size_t AnsiByteLength(const std::string& text) { return text.size(); }

PickerOutcome PickFile(Window* owner, FileDialog& file) {
  if (!gtk::EnsureToolkit()) return PickerOutcome{PickerEnd::NoMemory, 0};
  const bool save = file.save;
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      file.title.empty() ? nullptr : file.title.c_str(), ParentOf(owner),
      save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN, "ｷｬﾝｾﾙ",
      GTK_RESPONSE_CANCEL, save ? "保存" : "開く", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  if (!file.initialDir.empty()) gtk_file_chooser_set_current_folder(chooser, file.initialDir.c_str());
  // GTK takes a suggested name only when saving; an open dialog starts without one.
  if (save && !file.fileName.empty()) gtk_file_chooser_set_current_name(chooser, file.fileName.c_str());
  const bool ok = Accepted(dialog);
  if (ok) {
    // Null when the choice has no local path; the names in file then stay as they were.
    if (char* chosen = gtk_file_chooser_get_filename(chooser)) {
      file.fileName = chosen;
      // The part after the last slash: /tmp/a.txt gives a.txt. It points into chosen, so it is
      // copied before the free.
      const char* slash = g_strrstr(chosen, "/");
      file.fileTitle = slash ? slash + 1 : chosen;
      g_free(chosen);
    }
  }
  gtk_widget_destroy(dialog);
  return ok ? kConfirmed : kCancelled;
}

PickerOutcome PickPrinter(Window*, PrintDialog&) {
  return PickerOutcome{PickerEnd::Cancelled, kNoDefaultPrinter};
}

bool ShowHelp(Window*, const std::string&, std::uint32_t, std::uintptr_t) { return false; }
bool ShowHtmlHelp(Window*, const std::string&, std::uint32_t, std::uintptr_t) { return false; }

}  // namespace platform
