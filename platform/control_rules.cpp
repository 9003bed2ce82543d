/*
 * Computes what controls show and accept without touching a native control: spin values, list
 * indexes, text lengths and lines, label looks and screen reader facts. Only SpinState keeps
 * state; the free functions work from their arguments alone. Spin goes through Take, so steps and
 * direct entries are clamped alike. Utf16Length and CutToUtf16 both walk the text with
 * CharacterBytes, so their counts agree even on malformed bytes.
 */
#include "platform/control_rules.h"

#include <algorithm>

namespace platform {

SpinState::SpinState(int low, int high, int step)
    : minimum_(std::min(low, high)),
      maximum_(std::max(low, high)),
      step_(std::max(step, 1)),
      value_(minimum_) {}

void SpinState::Set(int value) { value_ = std::clamp(value, minimum_, maximum_); }

bool SpinState::Take(long long value) {
  // Clamped while still long long, so the narrowing to int cannot lose bits.
  const int next = static_cast<int>(std::clamp<long long>(value, minimum_, maximum_));
  if (next == value_) return false;
  value_ = next;
  return true;
}

bool SpinState::Spin(int direction) {
  // Added as long long, since a step near the int limits could overflow. With range 0 to 10, step
  // 3 and value 9, a step up gives 12, is held at 10 and returns true; the next returns false.
  return Take(static_cast<long long>(value_) + (direction < 0 ? -1LL : 1LL) * step_);
}

bool HasItem(int index, int count) { return index >= 0 && index < count; }

int ChoiceOrNone(int index, int count) { return HasItem(index, count) ? index : -1; }

namespace {

// The bytes of the character that starts at the given place; a byte that starts none (or an
// incomplete sequence) stands alone.
std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4 : 1;
  if (at + length > text.size()) return 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 1;
  return length;
}

}  // namespace

int Utf16Length(std::string_view text) {
  int units = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t bytes = CharacterBytes(text, at);
    units += bytes == 4 ? 2 : 1;  // four bytes: beyond the BMP, a surrogate pair
    at += bytes;
  }
  return units;
}

std::string_view CutToUtf16(std::string_view text, int units) {
  int used = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t bytes = CharacterBytes(text, at);
    const int needs = bytes == 4 ? 2 : 1;
    // A surrogate pair that only half fits is left out whole: one letter plus a four-byte
    // character cut to 2 units keeps just the letter.
    if (used + needs > units) break;
    used += needs;
    at += bytes;
  }
  return text.substr(0, at);
}

Color LabelColor(Color color) { return color & 0xFFFFFF; }

LabelStyle WithLabelColors(LabelStyle style) {
  if (style.foreColor) style.foreColor = LabelColor(*style.foreColor);
  if (style.backColor) style.backColor = LabelColor(*style.backColor);
  return style;
}

Rect FittedLabelBounds(const Rect& bounds, bool border, int textWidth, int textHeight) {
  const int edges = border ? 2 : 0;
  return {bounds.left, bounds.top, bounds.left + textWidth + edges,
          bounds.top + textHeight + edges};
}

// The views point into the caller's text, which must outlive them. A final line break yields a
// last empty line: "a\r\n" gives "a" and "".
std::vector<std::string_view> LinesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
    lines.push_back(text.substr(0, end));
    if (end == text.size()) return lines;
    const bool pair = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (pair ? 2 : 1));
  }
}

AccessibleState AccessibleOf(const ControlState& control) { return control.accessible; }

AccessibleState AccessibleOf(const LabelState& label) {
  AccessibleState facts = label.accessible;
  if (facts.name.empty()) {
    facts.name = label.text;
  } else if (facts.value.empty()) {
    facts.value = label.text;
  }
  return facts;
}

AccessibleState AccessibleOf(const UpDownState& spin) {
  AccessibleState facts = spin.accessible;
  // The current figure replaces any value set in the accessible facts.
  facts.value = std::to_string(spin.spin.Value());
  return facts;
}

}  // namespace platform
