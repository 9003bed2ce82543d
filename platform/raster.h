// Anti-aliased drawing into a 32-bit image in memory: discs, circles and thick lines with
// their edge coverage, text from a grey-scale mask, and premultiplied alpha for a window
// whose edge is soft. Portable: a backend hands in its pixels and shows the result.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/types.h"

namespace platform::raster {

// Pixels are 0xAARRGGBB (blue in the low byte), rows one after another, `width` a row. Pixel
// (i, j) covers the square from (i, j) to (i + 1, j + 1): its centre is (i + 0.5, j + 0.5).
struct Image {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // pixels from one row to the next, when more than the width (masks only)
};

// The image's pixel of a colour (0x00BBGGRR), alpha 0xFF.
std::uint32_t PixelOf(Color color);
// The colour (0x00BBGGRR) of an image pixel; its alpha is dropped.
Color ColorOf(std::uint32_t pixel);

// Coverage is in 0 ... 255. The pixel moves toward the colour by that share: 255 gives the
// colour exactly, 0 leaves the pixel as it was. Alpha is kept.
std::uint32_t Blend(std::uint32_t pixel, Color color, int coverage);

// A pixel's share of a shape whose signed distance from the pixel's centre to the edge is
// `inside` (positive within): the edge falls off over one pixel, so that a pixel wholly
// inside is 255 and one that the shape does not touch is 0.
int Coverage(double inside);

// Fills the disc of centre (cx, cy) and radius r.
void FillDisc(const Image& image, double cx, double cy, double r, Color color);
// The circle's outline: a ring `width` wide centred on radius r. With `filled`, the inside too.
void StrokeCircle(const Image& image, double cx, double cy, double r, double width,
                  Color color, bool filled);
// A line `width` wide between the two points, with round ends.
void StrokeLine(const Image& image, double x1, double y1, double x2, double y2, double width,
                Color color);

// A mask of text drawn light on black: each pixel's brightest channel is its coverage. The
// mask's pixel (0, 0) lands on the image's (left, top); what falls outside is left out.
// With a scale above 1 the mask is that many times finer than the image: each image pixel
// takes the mean coverage of its scale x scale block of the mask.
void CompositeMask(const Image& image, const Image& mask, int left, int top, Color color,
                   int scale = 1);

// The same in two steps, so that a text's coverage can be kept and blended again: the
// coverage of each image pixel the mask reaches (row by row, `width` a row)...
struct CoverageMap {
  std::vector<std::uint8_t> values;
  int width = 0;
  int height = 0;
};
CoverageMap CoverageOf(const Image& mask, int scale);
// ... and the colour blended by it into the image, its pixel (0, 0) on (left, top).
void CompositeCoverage(const Image& image, const CoverageMap& coverage, int left, int top,
                       Color color);

// The coverage (0 ... 255) of each pixel of a width x height image by the ellipse inscribed
// in (0, 0)-(ellipseWidth, ellipseHeight), row by row.
std::vector<std::uint8_t> EllipseAlpha(int width, int height, double ellipseWidth,
                                       double ellipseHeight);

// The plain (not anti-aliased) shape's pixel rule: a pixel belongs to the ellipse inscribed
// in (0, 0)-(width, height) when its centre lies in it. Row y's pixels in it run from first
// to last, inclusive; a row that misses it has last < first.
struct RowSpan {
  int first = 0;
  int last = -1;
};
RowSpan EllipseRow(int width, int height, int y);

// The pixel's colour at that alpha, premultiplied: each channel times alpha / 255.
std::uint32_t Premultiply(std::uint32_t pixel, std::uint8_t alpha);
// The rectangle (right and bottom exclusive) of `from`, premultiplied by the alpha of the same
// place, written to `to`; both images of the alpha's size.
void PremultiplyArea(const Image& from, const std::vector<std::uint8_t>& alpha,
                     const Image& to, int left, int top, int right, int bottom);

}  // namespace platform::raster
