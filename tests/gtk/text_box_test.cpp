// What the user adds to a GTK text box is cut to its maximum length in UTF-16 units, as
// Windows counts them: a character beyond the BMP takes two.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls.h"
#include "platform/gtk/native_handle.h"

namespace {

TEST(GtkTextBox, MaximumLengthCountsUtf16Units) {
  platform::Window window({"tavik-text-box-test", false, true});
  window.Resize(300, 200);
  const struct {
    const char* name;
    int maxLength;
    std::string present, adding, result;
  } rows[] = {
      {"fits", 4, "ab", "cd", "abcd"},
      {"cut_at_the_limit", 3, "a", "bcd", "abc"},
      {"a_pair_at_the_limit_is_left_out", 3, "ab", "\xF0\x9F\x98\x80", "ab"},
      {"a_pair_that_fits", 4, "ab", "\xF0\x9F\x98\x80z", "ab\xF0\x9F\x98\x80"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    platform::TextBox box(window, {10, 10, 120, 30}, {platform::TextAlign::Left, row.maxLength});
    box.SetText(row.present);
    GtkWidget* entry = platform::gtk::NativeHandle(box);
    ASSERT_NE(entry, nullptr);
    gint position = static_cast<gint>(row.present.size());
    gtk_editable_insert_text(GTK_EDITABLE(entry), row.adding.c_str(),
                             static_cast<gint>(row.adding.size()), &position);
    EXPECT_EQ(box.Text(), row.result);
  }
}

}  // namespace
