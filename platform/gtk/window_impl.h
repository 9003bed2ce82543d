// A window's native side on GTK: the GtkWindow with its GtkFixed, the cairo image it paints
// from, and the events it turns into the Window's. Internal to platform/gtk.
#pragma once
#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/native_side.h"
#include "platform/surface.h"
#include "platform/surface_state.h"
#include "platform/window.h"

namespace platform {

// The image: a cairo image surface in RGB24, the background picture beside it, and the
// Pango layouts its text is measured and drawn with.
struct Surface::Impl : SurfaceState {
  Impl();
  ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // A new size keeps what fits of the old image; the rest is back colour.
  void SetSize(int newWidth, int newHeight);
  // The window's device pixels per logical pixel: the image is made in device pixels.
  void SetScale(int newScale);
  // The colour of one pixel, 0x00BBGGRR; 0 outside the image.
  Color PixelAt(int x, int y) const;
  // Notes pixels the image changed in (right and bottom exclusive): the widget repaints
  // them, and the next restore puts the background back there.
  void Changed(double left, double top, double right, double bottom);
  void ChangedAll();
  void Fill(const cairo_rectangle_int_t& area, Color color);
  // Shows the area anew: on a painted window without controls it is put on the window
  // itself once this turn's drawing is done (no frame of GTK's: no back buffer, no frame
  // counter, no round trip to the server); elsewhere GTK redraws it.
  void Invalidate(const cairo_rectangle_int_t& area);

  cairo_surface_t* image = nullptr;
  cairo_surface_t* background = nullptr;
  int scale = 1;
  // Changed since the image last equalled back colour plus background picture; without
  // restoreTracked the whole image is to be restored.
  cairo_rectangle_int_t sinceRestore{0, 0, 0, 0};
  bool restoreTracked = false;

  PangoContext* pango = nullptr;
  PangoFontDescription* fontDescription = nullptr;
  PangoAttrList* fontAttributes = nullptr;  // underline and strikethrough
  PangoAttrList* latinAttributes = nullptr;  // the same for a line of ASCII alone
  int lineHeight = 0;  // of the font, whatever the line holds
  // Lines laid out in this font, the latest first: a redraw measures and draws the same few
  // lines again (Pango keeps a layout's shaping while its text and context stay).
  struct LaidOut {
    std::string text;
    PangoLayout* layout;
  };
  mutable std::vector<LaidOut> laidOut;
  PangoLayout* LayoutOf(std::string_view line) const;
  // The Pango context, and the current font's description and height, made when first asked.
  void EnsureContext();
  void EnsureText() const;
  void ForgetLayouts();
  bool contextFromImage = false;  // the context took the image's font options

  GtkWidget* widget = nullptr;  // repaints what changed; not owned
  Window::Impl* owner = nullptr;  // the window it is the image of
  cairo_rectangle_int_t pendingPaint{0, 0, 0, 0};  // to be put on the window
  guint paintSource = 0;  // the idle source that puts it there
};

// A control on a window's GtkFixed that takes part in keyboard navigation.
struct TabStop {
  const void* control;
  GtkWidget* widget;
  bool pushButton;
  bool link = false;  // a link label: it keeps Enter (LinkStop)
};

struct Window::Impl {
  Impl(Window& outer, const WindowOptions& options);
  ~Impl();

  // Places a control's widget on the window at its pixel rectangle; the window takes a
  // reference of its own on nothing (the control owns its widget).
  void Place(GtkWidget* child, const Rect& bounds);
  void AddTabStop(const void* control, GtkWidget* widget, bool pushButton, bool link = false);
  void RemoveTabStop(const void* control);
  void UpdateFocusChain();
  // The first stop the dialog rules give (past the links) takes the focus.
  void FocusFirstStop();
  // The frame's sizes around the client area: the window manager's, once it has told them.
  void FrameSizes(int& left, int& top, int& right, int& bottom) const;
  void ApplySize();
  void ApplyShape();
  // Waits, dispatching events, until the window just shown has painted (bounded).
  void AwaitFirstFrame();
  // Paints the image (within the ellipse where the edge is drawn soft) into cr's clip.
  void Paint(cairo_t* cr) const;
  // Shown, painted once since, and nothing of GTK's drawn over the image.
  bool PaintsDirectly() const;

  Window& owner;
  WindowOptions options;
  GtkWidget* window = nullptr;  // owned: a reference of ours, destroyed with us
  GtkWidget* fixed = nullptr;
  GdkScreen* screen = nullptr;  // whose changes of monitors the window hears
  Surface::Impl surface;
  bool composited = false;  // an RGBA visual: the round edge is drawn soft
  bool drawn = false;  // painted since the last show

  // The client area's top-left in screen pixels, as asked and then as the system reports.
  mutable int clientLeft = 0;
  mutable int clientTop = 0;
  bool movePending = false;  // moved while shown; the report is still to come
  // Shown and placed by the window manager (it reported since the map): the X server's
  // place is the window's. Until then the place asked for is.
  bool placed = false;
  bool framesKnown = false;
  int frameLeft = 0, frameTop = 0, frameRight = 0, frameBottom = 0;

  int regionWidth = -1;  // the elliptic region in force; -1: none
  int regionHeight = -1;
  bool pointerInside = false;  // a move was reported since the last leave

  // The last press, for the window manager's move that starts from it.
  guint pressButton = 0;
  int pressRootX = 0, pressRootY = 0;
  guint32 pressTime = 0;
  int configures = 0;  // configure-events seen: the move loop watches them stop

  std::vector<TabStop> tabStops;
  GtkWidget* defaultButton = nullptr;
  GtkWidget* cancelButton = nullptr;
};

namespace gtk {
inline Window::Impl& ImplOf(const Window& window) { return NativeSide::Of(window); }
// Whether the window's native side still lives (controls may outlive their window).
bool Alive(const Window::Impl* window);
// The first frameless window made (the gauge) that still lives, or none: the owner of the
// program's dialogs.
Window::Impl* Gauge();
// A key on the window: the dialog's Enter and Escape first, then the window's own handler.
gboolean OnWindowKey(GtkWidget* widget, GdkEventKey* event, gpointer data);
// The dialog font's CSS and the small control sizes, once for the screen.
void EnsureDialogStyle();
// The rows of pixels whose centres lie in the ellipse inscribed in (0, 0)-(width, height):
// the window's shape. The caller destroys it.
cairo_region_t* EllipseRegion(int width, int height);
// "&" access keys in GTK's mnemonic form ("_"), a literal "_" doubled.
std::string Mnemonic(const std::string& caption);
// A font as Pango describes it (size in points).
PangoFontDescription* DescriptionOf(const FontSpec& font);
PangoAttrList* AttributesOf(const FontSpec& font);
// The same for a line of ASCII alone, shaped as English text: under a Japanese locale Pango
// would shape digits with the face's Japanese lookups, which brings some 1.7 MB of an IPA
// face's file into memory for the same glyphs.
PangoAttrList* LatinAttributesOf(const FontSpec& font);
bool IsAscii(std::string_view text);
// A line's height in the font in Pango units (its first face's ascent and descent, as the
// system's font height is); -1 without a face.
int LineHeightOf(PangoContext* context, const PangoFontDescription* description);
// Japanese faces that are missing resolve to a Japanese face; before Pango's first font on
// the user-interface thread, which from then on uses the font map PrepareFonts' warm-up made.
void EnsureFontSubstitutes();
// The installed family a face name stands for: the name itself where a family has it, else
// the one fontconfig gives for it (a Japanese Gothic face for "ＭＳ ゴシック"); the name as it
// is when fontconfig finds none.
std::string InstalledFamilyFor(const std::string& face);
// Screen pixels per inch (Xft.dpi, 96 without one).
double ScreenDpi();
GdkRGBA ToRgba(Color color);
void SetSourceColor(cairo_t* cr, Color color);
}  // namespace gtk

}  // namespace platform
