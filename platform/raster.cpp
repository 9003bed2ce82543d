// Edge coverage by signed distance: a pixel takes the share of a one-pixel ramp across the
// edge that lies inside the shape, exact for straight edges and close for curved ones.
#include "platform/raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::raster {

namespace {

constexpr std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// The columns [first, last] whose centres lie in [left, right], kept inside the image.
bool Columns(const Image& image, double left, double right, int& first, int& last) {
  // Column i has its centre at i + 0.5. For left 2.3 and right 5.6 this gives ceil(1.8) = 2 and
  // floor(5.1) = 5, the centres 2.5 and 5.5. A span between two centres or off the image comes out
  // inverted and returns false.
  first = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
  last = std::min(image.width - 1, static_cast<int>(std::floor(right - 0.5)));
  return first <= last;
}

bool Rows(const Image& image, double top, double bottom, int& first, int& last) {
  first = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
  last = std::min(image.height - 1, static_cast<int>(std::floor(bottom - 0.5)));
  return first <= last;
}

bool Usable(const Image& image) {
  return image.pixels && image.width > 0 && image.height > 0;
}

// Beyond this a figure is off any image: it keeps the arithmetic finite.
constexpr double kFar = 1e7;

// The bound also keeps the casts to int in Columns and Rows within range, which is why the drawing
// functions test their coordinates here first.
bool Finite(double v) { return std::isfinite(v) && std::fabs(v) < kFar; }

// Every pixel of a disc of radius `reach` about the centre, row by row, with its distance
// from the centre.
template <typename Visit>
void ForDisc(const Image& image, double cx, double cy, double reach, Visit visit) {
  int top, bottom;
  if (!Rows(image, cy - reach, cy + reach, top, bottom)) return;
  for (int j = top; j <= bottom; ++j) {
    const double dy = j + 0.5 - cy;
    const double half = std::sqrt(std::max(0.0, reach * reach - dy * dy));
    int left, right;
    if (!Columns(image, cx - half, cx + half, left, right)) continue;
    std::uint32_t* row = image.pixels + static_cast<std::size_t>(j) * image.width;
    for (int i = left; i <= right; ++i) visit(row[i], std::hypot(i + 0.5 - cx, dy));
  }
}

}  // namespace

// Color and pixel hold their outer channels in opposite order, so these swap while the middle one
// stays: 0x332211 becomes 0xFF112233, always opaque.
std::uint32_t PixelOf(Color color) {
  return 0xFF000000u | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

Color ColorOf(std::uint32_t pixel) {
  return Rgb(Channel(pixel, 16), Channel(pixel, 8), Channel(pixel, 0));
}

// Moves the pixel's three colour channels toward the colour by coverage / 255 and keeps its alpha
// byte. Coverage outside 0 to 255 acts as the nearer end.
std::uint32_t Blend(std::uint32_t pixel, Color color, int coverage) {
  if (coverage <= 0) return pixel;
  const std::uint32_t target = PixelOf(color);
  if (coverage >= 255) return (pixel & 0xFF000000u) | (target & 0xFFFFFF);
  const auto mix = [&](int shift) {
    const std::uint32_t from = Channel(pixel, shift), to = Channel(target, shift);
    // Adding 127 rounds to the nearest value: from 0 to 100 at coverage 99 is 9900 / 255 = 38.8,
    // stored as 39 where plain division gives 38.
    return ((from * (255 - coverage) + to * coverage + 127) / 255) << shift;
  };
  return (pixel & 0xFF000000u) | mix(16) | mix(8) | mix(0);
}

// Takes the signed distance from the pixel's centre to the edge, positive inside the shape. A
// centre right on the edge gives 128, one 0.25 inside gives 191, and half a pixel either way
// reaches 255 or 0.
int Coverage(double inside) {
  if (!(inside > -0.5)) return 0;  // NaN too
  if (inside >= 0.5) return 255;
  return static_cast<int>(std::lround((inside + 0.5) * 255));
}

void FillDisc(const Image& image, double cx, double cy, double r, Color color) {
  if (!Usable(image) || !Finite(cx) || !Finite(cy) || !Finite(r) || r <= 0) return;
  const std::uint32_t solid = PixelOf(color) & 0xFFFFFF;
  // Centres beyond `reach` get no coverage and those within `full` get all of it: radius 3 leaves
  // only distances from 2.5 to 3.5 to compute. Below radius 0.5 `full` is negative, so no row has
  // a solid run.
  const double reach = r + 0.5, full = r - 0.5;
  int top, bottom;
  if (!Rows(image, cy - reach, cy + reach, top, bottom)) return;
  for (int j = top; j <= bottom; ++j) {
    const double dy = j + 0.5 - cy;
    const double half = std::sqrt(std::max(0.0, reach * reach - dy * dy));
    int left, right;
    if (!Columns(image, cx - half, cx + half, left, right)) continue;
    // The columns wholly covered (their centres at most r - 0.5 away, a hair less for
    // rounding) are the colour; only the edge's few need their distance.
    int innerLeft = right + 1, innerRight = right;
    if (std::fabs(dy) < full) {
      const double inner = std::sqrt(full * full - dy * dy) - 1e-9;
      if (Columns(image, cx - inner, cx + inner, innerLeft, innerRight) && innerLeft < left)
        innerLeft = left;
    }
    // Columns can leave an inverted pair when the solid run holds no centre. Resetting it makes
    // the first edge loop take the whole row and the other two none.
    if (innerLeft > innerRight) innerLeft = right + 1, innerRight = right;
    std::uint32_t* row = image.pixels + static_cast<std::size_t>(j) * image.width;
    const auto edge = [&](int i) {
      const int c = Coverage(r - std::hypot(i + 0.5 - cx, dy));
      row[i] = c == 255 ? (row[i] & 0xFF000000u) | solid : Blend(row[i], color, c);
    };
    // The three loops visit each column from left to right exactly once; blending an edge pixel
    // twice would make it too strong.
    for (int i = left; i < std::min(innerLeft, right + 1); ++i) edge(i);
    for (int i = innerLeft; i <= innerRight; ++i) row[i] = (row[i] & 0xFF000000u) | solid;
    for (int i = std::max(innerRight + 1, innerLeft); i <= right; ++i) edge(i);
  }
}

// The stroke is centred on the radius: radius 10 with width 4 covers distances 8 to 12. Filling
// draws one disc out to the stroke's outer edge, so no seam arises between fill and outline. A
// negative width counts as 0.
void StrokeCircle(const Image& image, double cx, double cy, double r, double width,
                  Color color, bool filled) {
  if (!Usable(image) || !Finite(cx) || !Finite(cy) || !Finite(r) || !Finite(width)) return;
  r = std::fabs(r);
  const double half = std::max(width, 0.0) / 2;
  if (filled) {
    FillDisc(image, cx, cy, r + half, color);
    return;
  }
  // The visit includes the hole of the ring, where coverage is 0 and Blend returns the pixel
  // unchanged.
  ForDisc(image, cx, cy, r + half + 0.5, [&](std::uint32_t& pixel, double d) {
    pixel = Blend(pixel, color, Coverage(half - std::fabs(d - r)));
  });
}

// Measures each centre's distance to the segment, which gives round ends; equal end points give a
// dot. Each row is first narrowed to a span that may be too wide but not too narrow, as coverage
// decides the rest.
void StrokeLine(const Image& image, double x1, double y1, double x2, double y2, double width,
                Color color) {
  if (!Usable(image) || !Finite(x1) || !Finite(y1) || !Finite(x2) || !Finite(y2) ||
      !Finite(width) || width <= 0)
    return;
  const double half = width / 2;
  const double reach = half + 0.5;  // the last centre with any coverage
  const double dx = x2 - x1, dy = y2 - y1;
  const double length2 = dx * dx + dy * dy;
  auto inside = [&](double px, double py) {
    // t is the nearest point's place along the segment, held to its ends. From (0, 0) to (10, 0)
    // with width 2, the centre (5.5, 0.5) has t = 0.55 and lies 0.5 inside, so it is fully
    // covered.
    double t = length2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return half - std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
  };
  int top, bottom;
  if (!Rows(image, std::min(y1, y2) - reach, std::max(y1, y2) + reach, top, bottom)) return;
  const double minX = std::min(x1, x2) - reach, maxX = std::max(x1, x2) + reach;
  for (int j = top; j <= bottom; ++j) {
    const double py = j + 0.5;
    // The row's span: the hull of the two round ends and the band along the line.
    double left = maxX, right = minX;
    // The span starts inverted, so a row touched by neither an end nor the band is skipped below.
    for (const auto& [ex, ey] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
      const double off = py - ey;
      if (std::fabs(off) > reach) continue;
      const double w = std::sqrt(reach * reach - off * off);
      left = std::min(left, ex - w);
      right = std::max(right, ex + w);
    }
    if (std::fabs(dy) > 1e-9) {
      const double along = x1 + (py - y1) * dx / dy;
      // Half the band's width measured along the row: a line at 45 degrees with reach 1.5 gives
      // about 2.12. On a nearly level line this grows huge, hence the limits to minX and maxX
      // before any cast to int.
      const double w = reach * std::sqrt(length2) / std::fabs(dy);
      left = std::min(left, std::max(minX, along - w));
      right = std::max(right, std::min(maxX, along + w));
    } else if (std::fabs(py - y1) <= reach) {
      left = minX;
      right = maxX;
    }
    int first, last;
    if (left > right || !Columns(image, left, right, first, last)) continue;
    std::uint32_t* row = image.pixels + static_cast<std::size_t>(j) * image.width;
    for (int i = first; i <= last; ++i)
      row[i] = Blend(row[i], color, Coverage(inside(i + 0.5, py)));
  }
}

// Shrinks a mask by averaging each block of scale by scale pixels, a pixel counting by its
// brightest colour channel. An unusable mask or a scale below 1 gives the map as constructed.
CoverageMap CoverageOf(const Image& mask, int scale) {
  CoverageMap map;
  if (!Usable(mask) || scale < 1) return map;
  // A stride smaller than the width, such as 0, is taken as rows packed without a gap.
  const std::size_t stride = static_cast<std::size_t>(std::max(mask.stride, mask.width));
  const auto coverageAt = [&](int x, int y) {
    const std::uint32_t m = mask.pixels[static_cast<std::size_t>(y) * stride + x];
    return static_cast<int>(std::max({Channel(m, 16), Channel(m, 8), Channel(m, 0)}));
  };
  // The last blocks may be cut short by the mask's end: the rest of them is uncovered.
  map.width = (mask.width + scale - 1) / scale;
  // Rounds up so that a partial block keeps its place: 10 pixels at scale 4 give 3 blocks.
  map.height = (mask.height + scale - 1) / scale;
  map.values.assign(static_cast<std::size_t>(map.width) * map.height, 0);
  const int block = scale * scale;
  for (int y = 0; y < map.height; ++y)
    for (int x = 0; x < map.width; ++x) {
      int sum = 0;
      for (int my = y * scale; my < std::min((y + 1) * scale, mask.height); ++my)
        for (int mx = x * scale; mx < std::min((x + 1) * scale, mask.width); ++mx)
          sum += coverageAt(mx, my);
      // Divides by the full block even where the mask cut it short. At scale 4, 8 pixels of 255
      // sum to 2040, and (2040 + 8) / 16 gives 128.
      map.values[static_cast<std::size_t>(y) * map.width + x] =
          static_cast<std::uint8_t>((sum + block / 2) / block);
    }
  return map;
}

// Draws the colour through the map with the map's corner at (left, top), which may be negative. A
// map whose values do not match its size is refused, since the loops index by that size.
void CompositeCoverage(const Image& image, const CoverageMap& coverage, int left, int top,
                       Color color) {
  if (!Usable(image) || coverage.values.size() !=
                            static_cast<std::size_t>(coverage.width) * coverage.height)
    return;
  // These bounds are in map coordinates: left -3 starts at map column 3, and a map 20 wide at left
  // 90 of an image 100 wide stops before column 10.
  const int fromX = std::max(0, -left), fromY = std::max(0, -top);
  const int toX = std::min(coverage.width, image.width - left);
  const int toY = std::min(coverage.height, image.height - top);
  for (int y = fromY; y < toY; ++y) {
    const std::uint8_t* in = coverage.values.data() + static_cast<std::size_t>(y) * coverage.width;
    std::uint32_t* out = image.pixels + static_cast<std::size_t>(y + top) * image.width + left;
    for (int x = fromX; x < toX; ++x)
      if (in[x]) out[x] = Blend(out[x], color, in[x]);
  }
}

// Builds the map anew on each call; a mask drawn repeatedly can keep its CoverageOf result and go
// to CompositeCoverage directly.
void CompositeMask(const Image& image, const Image& mask, int left, int top, Color color,
                   int scale) {
  CompositeCoverage(image, CoverageOf(mask, scale), left, top, color);
}

// Gives the first and last column, both included, whose centres lie in the ellipse filling width
// by height. For 4 by 4, row 0 has dx of about 1.32 and gives columns 1 to 2. Rows outside give a
// default RowSpan.
RowSpan EllipseRow(int width, int height, int y) {
  const double rx = width / 2.0, ry = height / 2.0;
  if (rx <= 0 || ry <= 0 || y < 0 || y >= height) return {};
  const double dy = (y + 0.5 - ry) / ry;
  if (dy * dy > 1) return {};
  const double dx = rx * std::sqrt(1 - dy * dy);
  return RowSpan{static_cast<int>(std::ceil(rx - dx - 0.5)),
                 static_cast<int>(std::floor(rx + dx - 0.5))};
}

// The ellipse touches the top and left sides of the area and may be smaller or larger than it,
// with fractional sizes. Sizes that are not positive or not finite leave every alpha at 0.
std::vector<std::uint8_t> EllipseAlpha(int width, int height, double ellipseWidth,
                                       double ellipseHeight) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * height, 0);
  const double a = ellipseWidth / 2, b = ellipseHeight / 2;
  if (!(a > 0) || !(b > 0) || !Finite(a) || !Finite(b)) return alpha;
  for (int j = 0; j < height; ++j) {
    const double dy = j + 0.5 - b;
    for (int i = 0; i < width; ++i) {
      const double dx = i + 0.5 - a;
      double inside;
      if (a == b) {
        inside = a - std::hypot(dx, dy);
      } else {
        // The implicit function over its gradient: the distance to the edge near it.
        const double f = dx * dx / (a * a) + dy * dy / (b * b) - 1;
        const double g = 2 * std::hypot(dx / (a * a), dy / (b * b));
        // The gradient vanishes only at the centre, where the shorter half axis stands in for the
        // quotient. For half axes 4 and 2, a centre 3.5 along the long axis gives about 0.54
        // against a true 0.5.
        inside = g > 0 ? -f / g : std::min(a, b);
      }
      alpha[static_cast<std::size_t>(j) * width + i] = static_cast<std::uint8_t>(Coverage(inside));
    }
  }
  return alpha;
}

// Ignores the pixel's own alpha byte and scales by the one given: channel 200 at alpha 128 becomes
// 100. Alpha 0 clears the colour too, as a premultiplied channel may not exceed its alpha.
std::uint32_t Premultiply(std::uint32_t pixel, std::uint8_t alpha) {
  if (alpha == 255) return 0xFF000000u | (pixel & 0xFFFFFF);
  if (alpha == 0) return 0;
  const auto scaled = [&](int shift) { return ((Channel(pixel, shift) * alpha + 127) / 255) << shift; };
  return static_cast<std::uint32_t>(alpha) << 24 | scaled(16) | scaled(8) | scaled(0);
}

// Right and bottom are exclusive and the area is clipped to the image. Both images and the alpha
// must have the same size, because one index serves all three; otherwise nothing is written.
void PremultiplyArea(const Image& from, const std::vector<std::uint8_t>& alpha,
                     const Image& to, int left, int top, int right, int bottom) {
  if (!Usable(from) || !Usable(to) || from.width != to.width || from.height != to.height ||
      alpha.size() != static_cast<std::size_t>(from.width) * from.height)
    return;
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, from.width);
  bottom = std::min(bottom, from.height);
  for (int y = top; y < bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * from.width;
    for (int x = left; x < right; ++x)
      to.pixels[row + x] = Premultiply(from.pixels[row + x] & 0xFFFFFF, alpha[row + x]);
  }
}

}  // namespace platform::raster
