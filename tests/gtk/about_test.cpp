// The About box on GTK: its memory line, read back from the drawn label, holds the machine's
// figures from /proc/meminfo (MemTotal, MemAvailable).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/memory_sample.h"
#include "app/state.h"
#include "gauge/frm_main.h"
#include "menu/frm_menu.h"
#include "platform/gtk/native_handle.h"
#include "support.h"

namespace {

long long MemInfoKib(const std::string& name) {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long value = 0;
  std::string unit;
  while (in >> key >> value >> unit)
    if (key == name + ":") return value;
  return -1;
}

// The digits of "24,680,700" as a number.
long long Figure(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  return digits.empty() ? -1 : std::atoll(digits.c_str());
}

// What the window's drawn labels say, one per line.
std::string LabelTexts(platform::Window& window) {
  GtkWidget* fixed = gtk_bin_get_child(GTK_BIN(platform::gtk::NativeHandle(window)));
  std::string texts;
  GList* children = gtk_container_get_children(GTK_CONTAINER(fixed));
  for (GList* child = children; child; child = child->next) {
    if (!GTK_IS_DRAWING_AREA(child->data)) continue;
    const auto* name = static_cast<const char*>(
        g_object_get_data(G_OBJECT(child->data), platform::gtk::kLabelTextKey));
    if (name) texts += std::string(name) + "\n";
  }
  g_list_free(children);
  return texts;
}

TEST(AboutBox, ShowsTheMachinesMemoryFigures) {
  tavik::AppState app;
  tavik::TakeSample(app.sample);
  tavik::FrmMain gauge(app);
  tavik::FrmMenu menu(app, gauge);
  menu.Load();
  menu.RunCommand(tavik::FrmMenu::mnuAbout);
  GtkWidget* top = platform::gtk::NativeHandle(menu.window());
  ASSERT_TRUE(gtk_test::PumpUntil([&] { return gtk_widget_get_mapped(top); }));
  const long long total = MemInfoKib("MemTotal"), available = MemInfoKib("MemAvailable");
  const std::string texts = LabelTexts(menu.window());
  const std::size_t line = texts.find("Total : ");
  ASSERT_NE(line, std::string::npos) << texts;
  const std::string memory = texts.substr(line, texts.find('\n', line) - line);
  const std::size_t free = memory.find("KB  Free : ");
  ASSERT_NE(free, std::string::npos) << memory;
  EXPECT_EQ(Figure(memory.substr(0, free)), total) << memory;
  // Available memory moves while the test runs: within a twentieth of all of it.
  EXPECT_NEAR(static_cast<double>(Figure(memory.substr(free))), static_cast<double>(available),
              total / 20.0)
      << memory;
  EXPECT_EQ(memory.substr(memory.size() - 2), "KB");
}

}  // namespace
