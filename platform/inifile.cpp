// The INI conventions on UTF-8 text, and the atomic rewrite of the file that holds it.
#include "platform/inifile.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/program.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace platform::inifile {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
// Limits what ReadFrom returns. WriteInto stores a longer value whole.
constexpr std::size_t kMaxValueBytes = 1023;

// Carriage returns and line feeds are not blanks; Parse takes them off as line endings.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds the ASCII letters alone. Other characters must match byte for byte, so an accented capital
// differs from its small letter.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// One line of the file: where its text starts and ends, and where its ending ends.
struct Line {
  // For "a=1\r\n" at the start of the file, begin is 0, textEnd 3 and end 5. The bytes from
  // textEnd to end are the ending, which a replaced value leaves as it is.
  std::size_t begin = 0;
  std::size_t textEnd = 0;
  std::size_t end = 0;
};

enum class LineKind { Other, Section, Key };

// The name and value are views into the parsed text, so that text must outlive the Document and
// stay unchanged while it is used.
struct ParsedLine {
  Line span;
  LineKind kind = LineKind::Other;
  std::string_view name;   // section or key, trimmed
  std::string_view value;  // key lines: everything after the first '='
};

struct Document {
  std::string_view text;
  std::size_t bodyStart = 0;  // after the byte-order mark
  std::vector<ParsedLine> lines;
  // The first line ending found in the file, or the caller's where the file has none.
  std::string newline;
};

ParsedLine Classify(std::string_view text, Line span) {
  ParsedLine line;
  line.span = span;
  const std::string_view body = text.substr(span.begin, span.textEnd - span.begin);
  const std::string_view trimmed = TrimBlanks(body);
  // Blank lines and comments stay Other: lookups pass over them and rewriting copies them
  // untouched.
  if (trimmed.empty() || trimmed.front() == ';') return line;
  if (trimmed.front() == '[') {
    const std::size_t close = trimmed.find(']');
    if (close != std::string_view::npos) {
      line.kind = LineKind::Section;
      line.name = TrimBlanks(trimmed.substr(1, close - 1));
    }
    // A line that opens a bracket without closing it is not tried as a key, even if it contains an
    // equals sign.
    return line;
  }
  // Splits at the first equals sign: "a = b=c" has the name "a" and the value " b=c", whose blanks
  // ReadFrom trims.
  const std::size_t equals = body.find('=');
  if (equals == std::string_view::npos) return line;
  line.name = TrimBlanks(body.substr(0, equals));
  if (line.name.empty()) return line;
  line.kind = LineKind::Key;
  line.value = body.substr(equals + 1);
  return line;
}

Document Parse(std::string_view text, const char* newline = kUnixNewline) {
  Document doc;
  doc.text = text;
  doc.newline = newline;
  // The mark is skipped so that a header on the first line starts with its bracket and is
  // recognised.
  if (text.substr(0, kBom.size()) == kBom) doc.bodyStart = kBom.size();
  bool endingSeen = false;
  std::size_t pos = doc.bodyStart;
  while (pos < text.size()) {
    Line span;
    span.begin = pos;
    const std::size_t newline = text.find('\n', pos);
    span.end = newline == std::string_view::npos ? text.size() : newline + 1;
    span.textEnd = newline == std::string_view::npos ? text.size() : newline;
    // Takes the CR of a CRLF off the text, and also a lone CR at the end of a file without a line
    // feed. EndLastLine relies on the latter.
    if (span.textEnd > span.begin && text[span.textEnd - 1] == '\r') --span.textEnd;
    if (!endingSeen && newline != std::string_view::npos) {
      endingSeen = true;
      // textEnd lies before the line feed only if a CR was taken off. The first ending decides for
      // the whole file, so later mixed endings do not matter.
      doc.newline = span.textEnd < newline ? "\r\n" : "\n";
    }
    doc.lines.push_back(Classify(text, span));
    pos = span.end;
  }
  return doc;
}

// Index of the first key line matching the key in any section matching the section.
std::optional<std::size_t> FindKey(const Document& doc, std::string_view section,
                                   std::string_view key) {
  // Keys above the first header belong to no section and are never found.
  bool inSection = false;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    const ParsedLine& line = doc.lines[i];
    // Each header switches the flag anew, so a section that appears twice is searched in both
    // places and the first matching key wins.
    if (line.kind == LineKind::Section) inSection = SameIgnoringCase(line.name, section);
    else if (inSection && line.kind == LineKind::Key && SameIgnoringCase(line.name, key))
      return i;
  }
  return std::nullopt;
}

// Where a new key of the section goes: after its last key line, or after its header.
std::optional<std::size_t> InsertionLine(const Document& doc, std::string_view section) {
  std::optional<std::size_t> header;
  std::optional<std::size_t> lastKey;
  for (std::size_t i = 0; i < doc.lines.size(); ++i) {
    const ParsedLine& line = doc.lines[i];
    if (line.kind == LineKind::Section) {
      // Stops at the header after the first matching section, so new keys go there even if the
      // section is repeated further down.
      if (header) break;
      if (SameIgnoringCase(line.name, section)) header = i;
    } else if (header && line.kind == LineKind::Key) {
      // Only key lines move the place on. A blank line or comment that closes the section stays
      // below the new key.
      lastKey = i;
    }
  }
  return lastKey ? lastKey : header;
}

// A last line without a line feed gets the file's ending; a lone CR there becomes part of it.
void EndLastLine(std::string& result, std::string_view content, const Line& span,
                 const std::string& newline) {
  // Expects `result` to end exactly where this line ends, since the next step cuts the line's
  // ending off its tail.
  if (span.end > span.begin && content[span.end - 1] == '\n') return;
  result.resize(result.size() - (span.end - span.textEnd));
  result += newline;
}

std::string_view CutAtUtf8Boundary(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  // text[cut] is the first byte dropped. While it continues a character, the cut moves back, so
  // the character is dropped whole: "a" and a two-byte letter cut to 2 bytes leave "a".
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

// A line break inside a value would put further lines into the file, which Parse would then read
// as keys or sections of their own.
std::string_view FirstLineOf(std::string_view value) {
  return value.substr(0, value.find_first_of("\r\n"));
}

std::filesystem::path PathOf(const std::string& utf8) {
  // Going through u8string makes the path read the bytes as UTF-8; on Windows a plain string would
  // be taken in the system's code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::FILE* OpenFile(const std::filesystem::path& path, bool forWriting) {
#ifdef _WIN32
  // Opened in binary mode, so that line endings reach the parser and the disk exactly as they are.
  return _wfopen(path.c_str(), forWriting ? L"wb" : L"rb");
#else
  return std::fopen(path.c_str(), forWriting ? "wb" : "rb");
#endif
}

// Owns an open C file.
class File {
 public:
  explicit File(std::FILE* file) : file_(file) {}
  // Not copyable: two owners would close the same file twice.
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { Close(); }
  explicit operator bool() const { return file_ != nullptr; }
  std::FILE* get() const { return file_; }
  // Reports a failed fclose, since buffered data may fail to be written only then. The pointer is
  // cleared either way, so a second call does nothing and returns true.
  bool Close() {
    if (!file_) return true;
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
};

// The file's bytes; "" for a missing file, none when it exists but cannot be read.
std::optional<std::string> LoadFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  // Tested before `error`, so a missing file counts as empty whatever the error code holds.
  if (status.type() == std::filesystem::file_type::not_found) return std::string();
  if (error || std::filesystem::is_directory(status)) return std::nullopt;
  File file(OpenFile(path, false));
  if (!file) return std::nullopt;
  std::string content;
  char buffer[16384];
  std::size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
    content.append(buffer, count);
  // fread returns 0 both at the end and on an error. Without this check a partly read file would
  // pass as complete, and WriteAll would save it shortened.
  if (std::ferror(file.get())) return std::nullopt;
  return content;
}

bool FlushToDisk(std::FILE* file) {
  // The C library's buffer must reach the system first; the sync below covers only what the system
  // already has.
  if (std::fflush(file) != 0) return false;
#ifdef _WIN32
  return _commit(_fileno(file)) == 0;
#else
  return fsync(fileno(file)) == 0;
#endif
}

bool WriteWhole(const std::filesystem::path& path, const std::string& content) {
  File file(OpenFile(path, true));
  if (!file) return false;
  const bool written = std::fwrite(content.data(), 1, content.size(), file.get()) == content.size();
  const bool flushed = written && FlushToDisk(file.get());
  // Close comes first in the condition, so the file is closed even after a failed write, which
  // matters because the caller then removes it.
  return file.Close() && flushed;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 where none starts.
std::size_t Utf8SequenceLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // Needs at least one byte; IsUtf8WithoutBom calls it only while some are left.
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range (RFC 3629's table)
  if (lead < 0x80) return 1;
  // C0 and C1 are left out because they could only begin overlong forms. A continuation byte
  // cannot start a sequence either and gives 0.
  if (lead >= 0xC2 && lead <= 0xDF) length = 2;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
  else return 0;
  if (lead == 0xE0) low = 0xA0;       // no overlong forms
  else if (lead == 0xED) high = 0x9F;  // no surrogates
  else if (lead == 0xF0) low = 0x90;
  else if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  // The length is tested before the second byte is read. E0 80 80 fails here, as 80 lies below the
  // A0 that E0 demands.
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return length;
}

}  // namespace

bool HasUtf8Bom(std::string_view bytes) { return bytes.substr(0, kBom.size()) == kBom; }

// True only if the bytes are well formed and at least one character lies beyond ASCII. Empty or
// plain ASCII text gives false, since nothing in it points to UTF-8.
bool IsUtf8WithoutBom(std::string_view bytes) {
  if (bytes.substr(0, kBom.size()) == kBom) return false;
  bool beyondAscii = false;
  while (!bytes.empty()) {
    const std::size_t length = Utf8SequenceLength(bytes);
    if (length == 0) return false;
    beyondAscii = beyondAscii || length > 1;
    bytes.remove_prefix(length);
  }
  return beyondAscii;
}

std::string ReadFrom(const std::string& content, const std::string& section,
                     const std::string& key) {
  const std::string_view wantedSection = TrimBlanks(section);
  const std::string_view wantedKey = TrimBlanks(key);
  // An empty section name would otherwise match a header written "[]".
  if (wantedSection.empty() || wantedKey.empty()) return "";
  const Document doc = Parse(content);
  const auto index = FindKey(doc, wantedSection, wantedKey);
  if (!index) return "";
  std::string_view value = TrimBlanks(doc.lines[*index].value);
  // Takes off one matching pair of quotes, after the trimming, so blanks inside them survive. The
  // size check keeps a value that is a single quote mark from counting as a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(CutAtUtf8Boundary(value, kMaxValueBytes));
}

// Works on the text alone and returns the new content. It replaces the key's line if there is one,
// else adds the key to its section, else appends a new section; the rest of the text is copied as
// it is, save for an ending added to an unfinished last line.
std::string WriteInto(const std::string& content, const std::string& section,
                      const std::string& key, const std::string& value, const char* newline) {
  const std::string_view wantedSection = TrimBlanks(section);
  const std::string_view wantedKey = TrimBlanks(key);
  if (wantedSection.empty() || wantedKey.empty()) return content;
  const Document doc = Parse(content, newline);
  const std::string_view storedValue = FirstLineOf(value);

  if (const auto index = FindKey(doc, wantedSection, wantedKey)) {
    const ParsedLine& line = doc.lines[*index];
    std::string result = content.substr(0, line.span.begin);
    // The key keeps the file's spelling, but blanks around the equals sign and old quotes go:
    // "Name = old" becomes "Name=new". The ending follows from textEnd on.
    result.append(line.name).append("=").append(storedValue);
    result.append(content, line.span.textEnd, std::string::npos);
    return result;
  }

  const std::string newKeyLine = std::string(wantedKey) + "=" + std::string(storedValue);
  if (const auto after = InsertionLine(doc, wantedSection)) {
    const Line& span = doc.lines[*after].span;
    std::string result = content.substr(0, span.end);
    // Needed when the line is the file's last and has no line feed, or the new key would run on
    // from it.
    EndLastLine(result, content, span, doc.newline);
    result += newKeyLine + doc.newline;
    result.append(content, span.end, std::string::npos);
    return result;
  }

  std::string result = content;
  // An empty file, or one with just a byte-order mark, has no lines, so the header follows
  // directly.
  if (!doc.lines.empty()) {
    const Line& last = doc.lines.back().span;
    EndLastLine(result, content, last, doc.newline);
    const std::string_view lastText(content.data() + last.begin, last.textEnd - last.begin);
    // "[a]" and "x=1" are followed by an empty line and then the new header; if the last line is
    // blank already, none is added.
    if (!TrimBlanks(lastText).empty()) result += doc.newline;  // a blank line between sections
  }
  result += "[" + std::string(wantedSection) + "]" + doc.newline + newKeyLine + doc.newline;
  return result;
}

std::string Read(const std::string& path, const std::string& section, const std::string& key) {
  const auto content = LoadFile(PathOf(path));
  // An unreadable file gives "", the same as a missing file, section or key.
  return content ? ReadFrom(*content, section, key) : "";
}

bool Write(const std::string& path, const std::string& section, const std::string& key,
           const std::string& value, const char* newline) {
  return WriteAll(path, section, {{key, value}}, newline);
}

bool WriteAll(const std::string& path, const std::string& section,
              const std::vector<std::pair<std::string, std::string>>& keys,
              const char* newline) {
  // The section and all keys are checked before the file is touched, so a bad name fails the whole
  // call instead of saving part of it.
  if (TrimBlanks(section).empty()) return false;
  for (const auto& [key, value] : keys) {
    if (TrimBlanks(key).empty()) return false;
  }
  const std::filesystem::path target = PathOf(path);
  const auto old = LoadFile(target);
  // A file that exists but cannot be read must not be replaced by one holding just the new keys.
  if (!old) return false;
  std::string updated = *old;
  // Each pass parses the result of the one before, so a key given twice ends with its last value,
  // and all changes reach the disk in one rewrite.
  for (const auto& [key, value] : keys)
    updated = WriteInto(updated, section, key, value, newline);

  // One writer per settings file (the meter runs once), so a fixed sibling name will do.
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  std::error_code ignored;
  // Unchanged content is not written again. An empty or missing file goes on to the write even if
  // `keys` is empty.
  if (updated == *old && !old->empty()) {
    // A save cut off earlier may have left its temporary file.
    if (std::filesystem::is_regular_file(temporary, ignored))
      std::filesystem::remove(temporary, ignored);
    return true;
  }

  // A read-only file stays as it is, though renaming over it would work: the rule is the one
  // the meter chooses its settings file by.
  if (!platform::CanWriteFile(path)) return false;
  std::error_code statusError;
  // Read before the rename, which puts a new file in the old one's place.
  const auto oldStatus = std::filesystem::status(target, statusError);
  const bool oldExists = !statusError && std::filesystem::exists(oldStatus);

  // Checked up front because the clean-up after a failed write would remove an empty directory of
  // that name.
  if (std::filesystem::is_directory(temporary, ignored)) return false;
  if (!WriteWhole(temporary, updated)) {
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  // The temporary file was created with default permissions, so the old ones are carried over. A
  // failure here does not stop the save.
  if (oldExists) std::filesystem::permissions(temporary, oldStatus.permissions(), ignored);
  std::error_code renameError;
  // Until this step the target still holds its old content, and the new content is already flushed
  // to disk. An interrupted save thus leaves the old file whole and at worst a stray temporary one
  // beside it.
  std::filesystem::rename(temporary, target, renameError);
  if (renameError) {
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace platform::inifile
