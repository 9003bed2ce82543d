// The Japanese faces the program names, found through fontconfig: where a face is missing,
// its name asks for a Japanese face of its kind (proportional or fixed, Gothic or Mincho), so
// that the substitute is one the Wine prefix would take rather than the default Latin sans.
//
// Fontconfig's start, the sort of the faces for each font and the loading of a face file take
// some 15-20 ms before the first text: for the fonts PrepareFonts names, a thread does them
// while GTK makes the first window, and hands its font map to the user-interface thread at
// its first text.
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gtk/toolkit.h"
#include "platform/gtk/window_impl.h"

namespace platform::gtk {

namespace {

// Each face the program names, with the installed Japanese faces of its kind (proportional
// or fixed, Gothic or Mincho), as the Wine prefix substitutes them: a fixed-pitch face in place
// of a proportional one takes more room than the layout has.
struct Substitute {
  const char* face;
  const char* kin;
};
constexpr Substitute kSubstitutes[] = {
    {"ＭＳ Ｐゴシック", "<string>IPAPGothic</string><string>Noto Sans CJK JP</string>"},
    {"MS PGothic", "<string>IPAPGothic</string><string>Noto Sans CJK JP</string>"},
    {"MS UI Gothic", "<string>IPAPGothic</string><string>Noto Sans CJK JP</string>"},
    {"ＭＳ ＵＩ Ｇｏｔｈｉｃ", "<string>IPAPGothic</string><string>Noto Sans CJK JP</string>"},
    {"ＭＳ ゴシック", "<string>IPAGothic</string><string>Noto Sans Mono CJK JP</string>"},
    {"MS Gothic", "<string>IPAGothic</string><string>Noto Sans Mono CJK JP</string>"},
    {"ＭＳ Ｐ明朝", "<string>IPAPMincho</string><string>Noto Serif CJK JP</string>"},
    {"ＭＳ 明朝", "<string>IPAMincho</string><string>Noto Serif CJK JP</string>"},
};

void LoadSubstitutes() {
  static const bool loaded = [] {
    std::string rules = "<?xml version=\"1.0\"?><!DOCTYPE fontconfig SYSTEM \"fonts.dtd\"><fontconfig>";
    for (const Substitute& substitute : kSubstitutes) {
      rules += "<match target=\"pattern\"><test name=\"family\"><string>";
      rules += substitute.face;
      rules += "</string></test><edit name=\"lang\" mode=\"prepend\"><string>ja</string></edit>";
      rules += "<edit name=\"family\" mode=\"append\">";
      rules += substitute.kin;
      rules += "</edit></match>";
    }
    rules += "</fontconfig>";
    FcConfig* config = FcConfigGetCurrent();
    return config && FcConfigParseAndLoadFromMemory(
                         config, reinterpret_cast<const FcChar8*>(rules.c_str()), FcFalse);
  }();
  (void)loaded;
}

// Sorts, loads and measures each font in the map as the surface will, and shapes and draws
// figures in it once.
void Warm(PangoFontMap* map, double dpi, const std::vector<FontSpec>& fonts) {
  PangoContext* context = pango_font_map_create_context(map);
  pango_cairo_context_set_resolution(context, dpi);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 16);
  cairo_t* cr = cairo_create(image);
  pango_cairo_update_context(cr, context);
  for (const FontSpec& font : fonts) {
    PangoFontDescription* description = DescriptionOf(font);
    LineHeightOf(context, description);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    PangoAttrList* attributes = LatinAttributesOf(font);
    pango_layout_set_attributes(layout, attributes);
    pango_attr_list_unref(attributes);
    pango_layout_set_text(layout, "0123456789%", -1);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    pango_font_description_free(description);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(image);
  g_object_unref(context);
}

struct WarmJob {
  GThread* before;  // a warm-up that has the map until it ends, or none
  double dpi;
  std::vector<FontSpec> fonts;
};

// On a warm-up thread: the map of the one before it, or a new one (Pango's default map is
// per thread) once fontconfig has started.
gpointer WarmUp(gpointer data) {
  const std::unique_ptr<WarmJob> job(static_cast<WarmJob*>(data));
  PangoFontMap* map = nullptr;
  if (job->before) {
    map = static_cast<PangoFontMap*>(g_thread_join(job->before));
  } else {
    LoadSubstitutes();
    map = pango_cairo_font_map_new();
  }
  if (map) Warm(map, job->dpi, job->fonts);
  return map;
}

GThread* warmUp = nullptr;
bool textStarted = false;

void StartWarmUp(double dpi, const std::vector<FontSpec>& fonts) {
  if (textStarted) return;
  auto* job = new WarmJob{warmUp, dpi, fonts};
  if (GThread* next = g_thread_try_new("tavik-fonts", WarmUp, job, nullptr))
    warmUp = next;
  else
    delete job;
}

}  // namespace

}  // namespace platform::gtk

namespace platform {

// After the first text the fonts load where they are used.
void PrepareFonts(const std::vector<FontSpec>& fonts) {
  if (!fonts.empty()) gtk::StartWarmUp(gtk::ScreenDpi(), fonts);
}

}  // namespace platform

namespace platform::gtk {

std::string InstalledFamilyFor(const std::string& face) {
  EnsureFontSubstitutes();
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(map, &families, &count);
  bool installed = false;
  for (int i = 0; i < count && !installed; ++i)
    installed = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), face.c_str()) == 0;
  g_free(families);
  if (installed || face.empty()) return face;

  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return face;
  std::string found = face;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family)
      found = reinterpret_cast<const char*>(family);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return found;
}

void EnsureFontSubstitutes() {
  textStarted = true;
  if (warmUp) {
    GThread* thread = warmUp;
    warmUp = nullptr;
    // The map is this thread's alone from here on; Pango's caches in it are the warm-up's.
    if (auto* map = static_cast<PangoFontMap*>(g_thread_join(thread))) {
      pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
      g_object_unref(map);
    }
  }
  LoadSubstitutes();
}

}  // namespace platform::gtk
