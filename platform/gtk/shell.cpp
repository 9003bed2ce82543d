// Links handed to the desktop's handler for their scheme (mailto:, https:).
#include "platform/shell.h"

#include <gtk/gtk.h>

#include "platform/gtk/toolkit.h"

namespace platform {

bool OpenLink(const std::string& link) {
  if (!gtk::EnsureToolkit()) return false;
  GError* error = nullptr;
  const bool opened = gtk_show_uri_on_window(nullptr, link.c_str(), GDK_CURRENT_TIME, &error) != FALSE;
  if (error) g_error_free(error);
  return opened;
}

}  // namespace platform
