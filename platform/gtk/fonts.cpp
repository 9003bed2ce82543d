// The Japanese faces the program names, found through fontconfig: where a face is missing,
// its name asks for a Japanese face, so that the substitute is a Japanese Gothic one rather
// than the default Latin sans.
#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/gtk/window_impl.h"

namespace platform::gtk {

void EnsureFontSubstitutes() {
  static const bool loaded = [] {
    std::string rules = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>";
    for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ 明朝",
                             "MS PGothic", "MS Gothic", "MS UI Gothic", "ＭＳ ＵＩ Ｇｏｔｈｉｃ"}) {
      rules += "<match target=\"pattern\"><test name=\"family\"><string>";
      rules += face;
      rules += "</string></test><edit name=\"lang\" mode=\"prepend\"><string>ja</string></edit></match>";
    }
    rules += "</fontconfig>";
    FcConfig* config = FcConfigGetCurrent();
    return config && FcConfigParseAndLoadFromMemory(
                         config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcFalse);
  }();
  (void)loaded;
}

}  // namespace platform::gtk
