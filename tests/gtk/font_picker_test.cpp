// The font picker on GTK opens on the face in use: a stored Windows name that no installed
// family has ("ＭＳ ゴシック") stands for the family fontconfig gives for it.
#include <gtest/gtest.h>

#include <string>

#include "platform/pickers.h"
#include "platform/window.h"
#include "support.h"

namespace {

// The font picker among the toplevels, once it shows.
GtkFontChooser* OpenPicker() {
  GtkFontChooser* found = nullptr;
  gtk_test::PumpUntil([&] {
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next)
      if (GTK_IS_FONT_CHOOSER_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
        found = GTK_FONT_CHOOSER(item->data);
    g_list_free(toplevels);
    return found != nullptr;
  });
  return found;
}

struct Seen {
  bool opened = false;
  std::string family;  // chosen in the picker as it opened
};

TEST(FontPicker, OpensOnTheInstalledFamilyAStoredWindowsNameStandsFor) {
  platform::Window owner(platform::WindowOptions{"owner", false, true});
  owner.Resize(200, 100);
  owner.Show();
  platform::FontPick pick;
  pick.font.faceName = "ＭＳ ゴシック";
  pick.font.height = -13;
  pick.font.weight = 400;
  pick.flags = platform::kFontInitToLogFont;
  Seen seen;
  // The picker runs modal in a nested loop: it is read, then confirmed, from inside it.
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* seen = static_cast<Seen*>(data);
        if (GtkFontChooser* chooser = OpenPicker()) {
          seen->opened = true;
          if (gchar* family = gtk_font_chooser_get_font(chooser)) {
            PangoFontDescription* description = pango_font_description_from_string(family);
            if (const char* name = pango_font_description_get_family(description))
              seen->family = name;
            pango_font_description_free(description);
            g_free(family);
          }
          PangoFontFamily* chosen = gtk_font_chooser_get_font_family(chooser);
          if (!chosen) seen->family.clear();  // a description alone: nothing is chosen
          gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        }
        return G_SOURCE_REMOVE;
      },
      &seen);
  EXPECT_EQ(platform::PickFont(owner, pick).end, platform::PickerEnd::Cancelled);
  ASSERT_TRUE(seen.opened) << "the picker did not show";
  EXPECT_FALSE(seen.family.empty()) << "the picker opened with no family chosen";
  EXPECT_NE(seen.family, "ＭＳ ゴシック");
  EXPECT_EQ(pick.font.faceName, "ＭＳ ゴシック");  // cancelled: nothing changes
}

}  // namespace
