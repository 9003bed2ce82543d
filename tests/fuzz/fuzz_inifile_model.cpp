// The INI conventions against a model: the input becomes a sequence of writes and reads,
// applied to the text in memory and to a map, which must agree; then a few of the same steps
// on a real file.
//
// The model, as inifile.h and its tests define the conventions:
// - a section or key is its name without blanks (space, tab) around it, matched ignoring
//   ASCII case; an empty one is never written and always reads "";
// - a write keeps the value's first line (up to the first CR or LF); a read gives that line
//   without blanks around it, without one pair of equal quotes (" or ') around the whole, and
//   at most 1023 bytes of it, cut at a UTF-8 character boundary;
// - a write changes only its own key: every other key reads as before, and every other line
//   of the text stays, in order;
// - the model holds for plain names only: a section without ']' or line breaks, a key without
//   '=' or line breaks that does not begin with ';' or '['. Other names must only do no harm.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/inifile.h"
#include "scratch_folder.h"

namespace {

using platform::inifile::ReadFrom;
using platform::inifile::WriteInto;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_inifile_model: %s\n%s\n", what, detail.c_str());
  std::abort();
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c == '"' || c == '\\') out += std::string("\\") + static_cast<char>(c);
    else if (c < 0x20) out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) +
                              "0123456789abcdef"[c & 15];
    else out += static_cast<char>(c);
  }
  return out + "\"";
}

// Reads the input a byte at a time; zeros once it is used up.
class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::string Bytes(std::size_t n) {
    n = std::min(n, size_ - std::min(pos_, size_));
    std::string text(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The small alphabet: the characters the format gives a meaning to, and non-ASCII text.
const char* const kPieces[] = {"a", "B", "k", "=", ";", "[", "]", " ", "\t", "\r", "\n",
                               "\"", "'", "\xC3\xA9", "\xE3\x82\xB4", "0"};

std::string TextFrom(Input& in, std::size_t maxLength) {
  const std::size_t length = in.Byte() % (maxLength + 1);
  std::string text;
  for (std::size_t i = 0; i < length; ++i) text += kPieces[in.Byte() % std::size(kPieces)];
  return text;
}

// Names mostly from a few plain ones, so that writes meet again; sometimes anything.
std::string NameFrom(Input& in, bool section) {
  static const char* const kSections[] = {"Setting", "setting", " A ", "b", "\xE3\x82\xB4"};
  static const char* const kKeys[] = {"Size", "SIZE", "Top", " x\t", "0PinPos", "\xC3\xA9"};
  const std::uint8_t choice = in.Byte();
  if (choice % 4 != 0) {
    return section ? kSections[choice / 4 % std::size(kSections)]
                   : kKeys[choice / 4 % std::size(kKeys)];
  }
  return TextFrom(in, 4);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool Plain(const std::string& name, bool section) {
  const std::string trimmed = Trim(name);
  if (trimmed.empty() || trimmed.find_first_of("\r\n") != std::string::npos) return false;
  if (section) return trimmed.find(']') == std::string::npos;
  return trimmed.find('=') == std::string::npos && trimmed[0] != ';' && trimmed[0] != '[';
}

// What a read gives for a written value.
std::string AsRead(const std::string& value) {
  std::string line = Trim(value.substr(0, value.find_first_of("\r\n")));
  if (line.size() >= 2 && (line.front() == '"' || line.front() == '\'') &&
      line.back() == line.front())
    line = line.substr(1, line.size() - 2);
  if (line.size() > 1023) {
    std::size_t cut = 1023;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    line.resize(cut);
  }
  return line;
}

using Name = std::pair<std::string, std::string>;  // section and key as matched

Name Identity(const std::string& section, const std::string& key) {
  return {Lower(Trim(section)), Lower(Trim(key))};
}

// The lines' texts, without their endings (LF, or CR LF).
std::vector<std::string> LinesOf(const std::string& content) {
  std::vector<std::string> lines;
  std::size_t pos = content.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (pos < content.size()) {
    const std::size_t newline = content.find('\n', pos);
    const std::size_t end = newline == std::string::npos ? content.size() : newline;
    std::string line = content.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = newline == std::string::npos ? content.size() : newline + 1;
  }
  return lines;
}

// Every old line but at most one (the replaced key) stays in the new text, in order, and the
// write adds at most a section header, a blank line and its key line.
bool KeepsOtherLines(const std::string& before, const std::string& after) {
  const auto oldLines = LinesOf(before);
  const auto newLines = LinesOf(after);
  if (newLines.size() > oldLines.size() + 3) return false;
  // The longest common subsequence of the two, a row at a time.
  std::vector<std::size_t> row(newLines.size() + 1, 0), next(row.size());
  for (const auto& line : oldLines) {
    for (std::size_t j = 0; j < newLines.size(); ++j)
      next[j + 1] = line == newLines[j] ? row[j] + 1 : std::max(next[j], row[j + 1]);
    std::swap(row, next);
  }
  return row.back() + 1 >= oldLines.size();
}

struct Model {
  std::map<Name, std::string> values;           // what each known key reads
  std::vector<std::pair<std::string, std::string>> asked;  // names as given, one per identity

  void Know(const std::string& content, const std::string& section, const std::string& key) {
    const Name id = Identity(section, key);
    if (values.count(id)) return;
    values[id] = ReadFrom(content, section, key);
    asked.emplace_back(section, key);
  }
  // After a write the model cannot foresee: take every known key from the text again.
  void Resync(const std::string& content) {
    for (const auto& [section, key] : asked)
      values[Identity(section, key)] = ReadFrom(content, section, key);
  }
  void CheckAll(const std::string& content, const char* step) const {
    for (const auto& [section, key] : asked) {
      const std::string actual = ReadFrom(content, section, key);
      const std::string& expected = values.at(Identity(section, key));
      if (actual != expected)
        Fail(step, "[" + Quoted(section) + "] " + Quoted(key) + " reads " + Quoted(actual) +
                       ", the model says " + Quoted(expected) + "\ntext: " + Quoted(content));
    }
  }
};

struct Step {
  bool write;
  std::string section, key, value;
};

const std::string& FolderForFiles() {
  static const fuzz::ScratchFolder folder("fuzz-inifile");
  return folder.path();
}

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The last steps again through the file service: it must do to the file exactly what the
// text conventions do to the text, and leave nothing else in the folder.
void CheckOnFile(const std::string& start, const std::vector<Step>& steps) {
  const std::string path = FolderForFiles() + "/tavik.ini";
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  if (!start.empty()) {
    std::ofstream out(path, std::ios::binary);
    out << start;
  }
  std::string expected = start;
  for (const Step& step : steps) {
    if (step.write) {
      const bool named = !Trim(step.section).empty() && !Trim(step.key).empty();
      if (platform::inifile::Write(path, step.section, step.key, step.value) != named)
        Fail("the file write's result is wrong", Quoted(step.section) + " " + Quoted(step.key));
      expected = WriteInto(expected, step.section, step.key, step.value);
    } else if (platform::inifile::Read(path, step.section, step.key) !=
               ReadFrom(expected, step.section, step.key)) {
      Fail("the file read differs from the text read", Quoted(step.key));
    }
  }
  if (ReadWhole(path) != expected && !(expected.empty() && !std::filesystem::exists(path)))
    Fail("the file differs from the text", Quoted(ReadWhole(path)) + "\n" + Quoted(expected));
  if (std::filesystem::exists(path + ".tmp")) Fail("a temporary file was left", path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  // Sometimes a start text of raw bytes, to meet lines no write makes.
  const std::uint8_t mode = in.Byte();
  std::string content = mode & 1 ? in.Bytes(in.Byte()) : std::string();
  const std::string start = content;

  Model model;
  std::vector<Step> steps;
  while (!in.Empty() && steps.size() < 64) {
    const std::uint8_t kind = in.Byte();
    Step step;
    step.write = kind % 3 != 0;
    step.section = NameFrom(in, true);
    step.key = NameFrom(in, false);
    if (step.write) {
      step.value = TextFrom(in, 12);
      if (kind % 16 == 1) step.value = std::string(1020 + in.Byte() % 8, 'v') + step.value;
    }
    steps.push_back(step);
    model.Know(content, step.section, step.key);

    if (!step.write) {
      model.CheckAll(content, "a read differs from the model");
      continue;
    }
    const std::string before = content;
    content = WriteInto(content, step.section, step.key, step.value);
    const bool named = !Trim(step.section).empty() && !Trim(step.key).empty();
    if (!named) {
      if (content != before) Fail("a write without a name changed the text", Quoted(before));
      continue;
    }
    if (!Plain(step.section, true) || !Plain(step.key, false)) {
      model.Resync(content);
      continue;
    }
    model.values[Identity(step.section, step.key)] = AsRead(step.value);
    model.CheckAll(content, "after a write, a key differs from the model");
    if (!KeepsOtherLines(before, content))
      Fail("a write lost or moved other lines", Quoted(before) + "\n->\n" + Quoted(content));
  }

  // A few steps on a real file, from the same start.
  if (mode & 2) {
    const std::size_t count = std::min<std::size_t>(steps.size(), 6);
    CheckOnFile(start, std::vector<Step>(steps.begin(), steps.begin() + count));
  }
  return 0;
}
