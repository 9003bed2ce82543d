/*
 * Checks how the meter's settings travel between text and fields, and which file holds them. The
 * loading tests feed key texts through a callback and compare the resulting fields, including
 * defaults, limits and unreadable input. The saving tests go through real files in a test folder,
 * so that number formats, key order and foreign lines are seen as they stand on disk. The
 * remaining tests decide between a file beside the program and one in the user's folder, with the
 * file system and the clock replaced by lambdas where the answer must not depend on the machine.
 * The last test joins these steps: choose, load, change, save, choose again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>

#include "app/constants.h"
#include "app/paths.h"
#include "app/settings.h"
#include "fixture.h"
#include "platform/profile.h"
#include "platform/program.h"

namespace tavik {
namespace {

using testing::HeadlessTest;

// At 15 twips per pixel this screen is 1024 * 15 = 15360 twips wide and 768 * 15 = 11520 high. The
// expected Top and Left values below are worked out from these two numbers.
const platform::ScreenInfo kScreen{1024, 768, 15, 15};
const platform::Rect kDesktop{0, 0, 1024, 768};

// Stands in for a settings file: a key missing from the map reads as empty text. fileExists is
// passed separately, so a test can combine "no file" with given values. firstSlot is the amount
// that a MemClnSZ of zero is replaced with.
Settings Load(const std::map<std::string, std::string>& file, bool fileExists = true,
              std::int32_t firstSlot = 16) {
  SettingsSource source;
  source.fileExists = fileExists;
  // The lambda holds the map by reference, which is enough because the source is used up before
  // Load returns.
  source.read = [&](const std::string& key) {
    auto it = file.find(key);
    return it == file.end() ? std::string() : it->second;
  };
  return LoadSettings(source, kScreen, kDesktop, firstSlot);
}

TEST(LoadSettings, FirstRunWithoutAFileTakesEveryDefault) {
  const Settings s = Load({}, /*fileExists=*/false);
  EXPECT_EQ(s.Grad, 1);
  EXPECT_TRUE(s.TopMost);
  EXPECT_FALSE(s.FormFix);
  // Size is in pixels, while Top and Left are in twips. The default gauge is therefore 95 * 15 =
  // 1425 twips on each side, the number subtracted in the next two lines.
  EXPECT_EQ(s.Size, 95);
  EXPECT_EQ(s.Top, 5048);   // (11520 - 1425) / 2 = 5047.5, to even
  EXPECT_EQ(s.Left, 6968);  // (15360 - 1425) / 2 = 6967.5
  EXPECT_EQ(s.ScaleHalfWidth, 5);
  EXPECT_EQ(s.PinLength, 4);
  EXPECT_EQ(s.Color, 0u);
  EXPECT_EQ(s.PinColor, 255u);
  EXPECT_EQ(s.FontName, "ＭＳ ゴシック");
  EXPECT_EQ(s.FontSize, 10);
  EXPECT_EQ(s.FontColor, 16777215u);
  EXPECT_EQ(s.FontColor1, 255u);
  EXPECT_EQ(s.FontBold + s.FontItalic + s.FontStrikethru + s.FontUnderLine, 0);
  EXPECT_EQ(s.PanelName, "Vantel");
  EXPECT_EQ(s.IntTim, 1000);
  EXPECT_EQ(s.MemClnSZ, 16);
  EXPECT_EQ(s.AtClnMem, 0);
  EXPECT_EQ(s.AtClnMemUse, 95);
  EXPECT_EQ(s.AtClnMinIntTim, 5);
  EXPECT_EQ(s.ZeroPinPos, 35);
}

// Empty text means two things: with a file present it is a name the user has cleared and stays
// empty, without one it gives the default. A text that is given wins in either case, as the third
// line shows.
TEST(LoadSettings, PanelNameDefaultsOnlyWithoutAFile) {
  EXPECT_EQ(Load({{"PanelName", ""}}, true).PanelName, "");
  EXPECT_EQ(Load({}, false).PanelName, "Vantel");
  EXPECT_EQ(Load({{"PanelName", "Mine"}}, false).PanelName, "Mine");
}

// The file is asked for every key once, in the order the keys were always read.
TEST(LoadSettings, AsksForEveryKeyOnceInTheReadingOrder) {
  std::vector<std::string> asked;
  SettingsSource source;
  source.fileExists = true;
  source.read = [&](const std::string& key) {
    asked.push_back(key);
    return std::string();
  };
  // The result is dropped, since only the calls recorded in asked matter here.
  LoadSettings(source, kScreen, kDesktop, 16);
  const std::vector<std::string> expected = {
      "Grad",        "TopMost",    "FormFix",        "Size",          "Color",
      "PinColor",    "FontName",   "FontSize",       "FontColor",     "FontColor1",
      "FontBold",    "FontItalic", "FontStrikethru", "FontUnderLine", "Top",
      "Left",        "PanelName",  "IntTim",         "MemClnSZ",      "AtClnMem",
      "AtClnMemUse", "AtClnMinIntTim", "0PinPos"};
  EXPECT_EQ(asked, expected);
  // kLoadOrder has to match the calls really made. The junk test below also relies on it to fill
  // in each key, so a key missing from the list would go untested there.
  EXPECT_EQ(kLoadOrder, expected);
}

// One key with its text as it would stand in the file, and the stored field value. Top and Left
// are expected in twips, Size in pixels, and a boolean as 0 or 1.
struct KeyCase {
  std::string key, text;
  std::int64_t expected;
};

// Widens each numeric or boolean field to 64 bits, so that signed, unsigned and bool fields share
// one expected type and a colour above the signed 32-bit range keeps its value. FontName and
// PanelName are text and have no entry. A key that is not listed makes at() throw, which fails the
// test instead of comparing a made-up value.
std::int64_t FieldOf(const Settings& s, const std::string& key) {
  const std::map<std::string, std::int64_t> fields = {
      {"Grad", s.Grad},
      {"TopMost", s.TopMost},
      {"FormFix", s.FormFix},
      {"Size", s.Size},
      {"Color", s.Color},
      {"PinColor", s.PinColor},
      {"FontSize", s.FontSize},
      {"FontColor", s.FontColor},
      {"FontColor1", s.FontColor1},
      {"FontBold", s.FontBold},
      {"FontItalic", s.FontItalic},
      {"FontStrikethru", s.FontStrikethru},
      {"FontUnderLine", s.FontUnderLine},
      {"Top", s.Top},
      {"Left", s.Left},
      {"IntTim", s.IntTim},
      {"MemClnSZ", s.MemClnSZ},
      {"AtClnMem", s.AtClnMem},
      {"AtClnMemUse", s.AtClnMemUse},
      {"AtClnMinIntTim", s.AtClnMinIntTim},
      {"0PinPos", s.ZeroPinPos},
  };
  return fields.at(key);
}

class KeyRules : public ::testing::TestWithParam<KeyCase> {};

// The file holds just the one key, so the others read as empty and take their defaults. The limits
// on Top and Left thus count with a Size of 95.
TEST_P(KeyRules, TextGivesField) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(FieldOf(Load({{c.key, c.text}}), c.key), c.expected)
      << c.key << "=" << c.text;
}

// An unreadable number counts as 0 and then meets the field's own rule: Size is raised to 30,
// IntTim becomes 1000, Grad stays 0. The lowest place is 768 - 95 = 673 pixels, or 10095 twips,
// and the rightmost is 1024 - 95 = 929, or 13935. Left may be negative while part of the gauge
// shows: -50 stays as -750 twips, but -100 would hide all 95 pixels and becomes 0. Top has no such
// allowance, so -20 becomes 0.
const KeyCase kKeyCases[] = {
    {"Size", "10", 30},
    {"Size", "abc", 30},
    {"Size", "5000", 768},
    {"Size", "-5", 30},
    {"Size", "99999", 30},  // beyond 16 bits: unreadable
    {"Size", "95.5", 96},
    {"Size", " 200 ", 200},
    {"Top", "-20", 0},
    {"Top", "700", 10095},  // pulled up to 673 pixels
    {"Top", "40.5", 608},   // 607.5 twips, to even
    {"Top", "abc", 0},
    {"Top", "1e30", 0},
    {"Left", "-50", -750},  // partly off the left edge stays
    {"Left", "-100", 0},
    {"Left", "2000", 13935},
    {"TopMost", "abc", 0},
    {"TopMost", "1", 1},
    {"TopMost", "true", 1},
    {"TopMost", "FALSE", 0},
    {"TopMost", "0", 0},
    {"FormFix", "True", 1},
    {"FormFix", "junk", 0},
    {"Grad", "2", 2},
    {"Grad", "256", 0},
    {"Grad", "x", 0},
    {"AtClnMinIntTim", "0", 5},
    {"AtClnMinIntTim", "abc", 5},
    {"0PinPos", "0", 35},
    {"0PinPos", "-3", -3},
    {"AtClnMemUse", "0", 95},
    {"AtClnMemUse", "50", 50},
    {"IntTim", "0", 1000},
    {"IntTim", "300", 300},
    {"IntTim", "abc", 1000},
    {"MemClnSZ", "0", 16},
    {"MemClnSZ", "24", 24},
    {"MemClnSZ", "-8", -8},
    {"Color", "255", 255},
    {"Color", "-1", 0xFFFFFF},         // only the three low bytes of a colour count
    {"Color", "305419896", 0x345678},  // 0x12345678
    {"Color", "99999999999", 0},
    {"PinColor", "junk", 0},
    {"FontSize", "junk", 0},
    {"FontBold", "1", 1},
    {"FontBold", "-1", 0},
};

// Rows are named by index because the key alone repeats and the texts hold characters a test name
// may not contain. Inserting a row renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Keys, KeyRules, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

// A MemClnSZ of zero is replaced by the first slot, so when that slot is itself zero the field has
// nothing to fall back on and remains 0.
TEST(LoadSettings, MemClnSZZeroWithAnEmptyFirstSlotStaysZero) {
  EXPECT_EQ(Load({{"MemClnSZ", "0"}}, true, 0).MemClnSZ, 0);
}

// Each text is put into all keys at once, so the limits on Top are worked out while Size is
// unreadable too. The samples include blanks, bare quotes, overlong runs, bytes that are not valid
// UTF-8, and number styles such as a thousands comma or a hex prefix, which must not be half read
// as 1 or 16.
TEST(LoadSettings, BadInputNeverCrashesAndGivesTheUnreadableValues) {
  const std::string junk[] = {"garbage", "\"\"", "   ", std::string(5000, '9'),
                              std::string(5000, 'x'), "\xff\xfe\x80", "-99999999999999",
                              "1,000", "&H10"};
  for (const auto& text : junk) {
    std::map<std::string, std::string> file;
    for (const auto& key : kLoadOrder) file[key] = text;
    const Settings s = Load(file);
    EXPECT_GE(s.Size, 30) << text;
    EXPECT_EQ(s.IntTim, 1000) << text;
    EXPECT_EQ(s.AtClnMemUse, 95) << text;
    EXPECT_EQ(s.AtClnMinIntTim, 5) << text;
    EXPECT_EQ(s.ZeroPinPos, 35) << text;
    EXPECT_EQ(s.MemClnSZ, 16) << text;
    // Left is not checked this way, because a slightly negative Left is a legal value.
    EXPECT_GE(s.Top, 0) << text;
    EXPECT_LE(s.Color, 0xFFFFFFu) << text;
  }
}

// The lines are in writing order, which differs from the reading order: Grad is read first but
// written after the font keys. Top and Left come from the two pixel arguments and not from s,
// whose own values are twips.
TEST(SettingsLines, FirstRunFileOnA128MiBMachine) {
  Settings s = Load({}, false, 16);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"TopMost", "True"},       {"FormFix", "False"},     {"Size", "95"},
      {"Top", " 300"},           {"Left", " 500"},         {"Color", "0"},
      {"PinColor", "255"},       {"FontName", "ＭＳ ゴシック"}, {"FontSize", "10"},
      {"FontColor", "16777215"}, {"FontColor1", "255"},    {"FontBold", "0"},
      {"FontItalic", "0"},       {"FontStrikethru", "0"},  {"FontUnderLine", "0"},
      {"Grad", "1"},             {"PanelName", "Vantel"},  {"IntTim", "1000"},
      {"MemClnSZ", "16"},        {"AtClnMem", "0"},        {"AtClnMemUse", "95"},
      {"AtClnMinIntTim", "5"},   {"0PinPos", "35"},
  };
  EXPECT_EQ(SettingsLines(s, 300, 500), expected);
  // A number that is not negative gets a blank where the minus sign would stand, so 300 is written
  // as " 300" and -12 without one. Fractions keep seven significant digits: 40.533333 becomes
  // 40.53333. Entries 3 and 4 are Top and Left.
  EXPECT_EQ(SettingsLines(s, 40.533333f, -12)[3].second, " 40.53333");
  EXPECT_EQ(SettingsLines(s, 40.533333f, -12)[4].second, "-12");
}

// Adds nothing to the fixture; it gives the tests that work on real files a suite of their own.
class SettingsFile : public HeadlessTest {};

TEST_F(SettingsFile, SavedSettingsLoadBackTheSame) {
  const std::string ini = PathIn("tavik.ini");
  Settings s = Load({}, false);
  s.TopMost = false;
  s.FontName = "IPAGothic";
  s.PanelName = "名前";
  s.Color = 0x123456;
  s.IntTim = 250;
  ASSERT_TRUE(SaveSettingsTo(ini, s, 120, -12));
  const Settings back = LoadSettingsFrom(ini, kScreen, kDesktop, 16);
  EXPECT_FALSE(back.TopMost);
  EXPECT_EQ(back.FontName, "IPAGothic");
  EXPECT_EQ(back.PanelName, "名前");
  EXPECT_EQ(back.Color, 0x123456u);
  EXPECT_EQ(back.IntTim, 250);
  // The file holds pixels and the fields hold twips: 120 * 15 = 1800 and -12 * 15 = -180. The
  // negative Left survives because most of the gauge still shows.
  EXPECT_EQ(back.Top, 1800);
  EXPECT_EQ(back.Left, -180);
  // The keys stand in the written order, in one section.
  std::string expectedOrder = "[Setting]\n";
  // The expected text is built from SettingsLines, so the comparison covers the whole file,
  // including the blank before a positive Top.
  for (const auto& [key, value] : SettingsLines(s, 120, -12))
    expectedOrder += key + "=" + value + "\n";
  EXPECT_EQ(ReadFile(ini), expectedOrder);
}

TEST_F(SettingsFile, HandEditedNegativeColoursSurviveASave) {
  const std::string ini = PathIn("tavik.ini");
  // Color is cut to its three low bytes on loading, but the other three colours keep all 32 bits.
  // So -1 gives 0xFFFFFF for Color and 0xFFFFFFFF for FontColor1, while -54 gives 0xFFFFFFCA.
  WriteFile(ini, "[Setting]\nColor=-1\nPinColor=-54\nFontColor=-2147483648\nFontColor1=-1\n");
  const Settings s = LoadSettingsFrom(ini, kScreen, kDesktop, 16);
  ASSERT_TRUE(SaveSettingsTo(ini, s, 0, 0));
  const Settings back = LoadSettingsFrom(ini, kScreen, kDesktop, 16);
  EXPECT_EQ(back.Color, 0xFFFFFFu);
  EXPECT_EQ(back.PinColor, 0xFFFFFFCAu);
  EXPECT_EQ(back.FontColor, 0x80000000u);
  EXPECT_EQ(back.FontColor1, 0xFFFFFFFFu);
  // A colour with the top bit set is written back as a signed number, so the user's -54 does not
  // turn into 4294967242.
  EXPECT_EQ(ReadSetting(ini, kSettingsSection, "PinColor"), "-54");
}

TEST_F(SettingsFile, AnExistingFileKeepsItsOrderAndOtherLines) {
  const std::string ini = PathIn("tavik.ini");
  WriteFile(ini, "; mine\n[Setting]\nSize=120\nTopMost=False\n[Other]\nx=1\n");
  Settings s = LoadSettingsFrom(ini, kScreen, kDesktop, 16);
  EXPECT_EQ(s.Size, 120);
  ASSERT_TRUE(SaveSettingsTo(ini, s, 0, 0));
  const std::string text = ReadFile(ini);
  // rfind with position 0 can match only at the start, so this asks whether the text begins with
  // the old lines, unchanged and in their old order.
  EXPECT_EQ(text.rfind("; mine\n[Setting]\nSize=120\nTopMost=False\n", 0), 0u) << text;
  EXPECT_NE(text.find("[Other]\nx=1\n"), std::string::npos);
  // Keys the file lacked are added at the end of their own section. Written after [Other] they
  // would belong to that section and be lost to the next load.
  EXPECT_LT(text.find("0PinPos=35"), text.find("[Other]"));
}

TEST_F(SettingsFile, AFolderThatCannotBeWrittenSavesIntoTheUsersFolder) {
  const std::string config = PathIn("config");
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  AppState app;
  app.settings = Load({}, false);
  // A plain file where the program's folder should be: nothing can be written below it.
  WriteFile(PathIn("blocked"), "");
  app.IniPath = PathIn("blocked") + "/tavik.ini";
  SaveSettings(app, 10, 20);
  // SaveSettings changes IniPath to the place that took the file, so later saves in the same run
  // go there as well.
  EXPECT_EQ(app.IniPath, config + "/tavik/tavik.ini");
  EXPECT_EQ(ReadSetting(app.IniPath, kSettingsSection, "Top"), "10");
  ::unsetenv("XDG_CONFIG_HOME");
}

// With both files present and no write times supplied, the one beside the program wins if it can
// be written. A user's file counts before an absent one beside the program even where the folder
// is writable, so settings saved there earlier are found again.
TEST(ChooseIniPath, BesideTheProgramUnlessItsFolderCannotTakeIt) {
  const SettingsLocation where{"/prog/tavik.ini", "/home/u/.config/tavik/tavik.ini"};
  const struct {
    bool besideExists, besideWritable, userExists;
    std::string expected;
  } cases[] = {
      {true, true, true, where.besideProgram},
      {true, false, false, where.userFolder},
      {false, true, true, where.userFolder},  // saved there last time
      {false, true, false, where.besideProgram},
      {false, false, false, where.userFolder},
  };
  for (const auto& c : cases) {
    FileFacts facts;
    facts.exists = [&](const std::string& p) {
      return p == where.besideProgram ? c.besideExists : c.userExists;
    };
    facts.writable = [&](const std::string& p) {
      return p == where.besideProgram ? c.besideWritable : true;
    };
    EXPECT_EQ(ChooseIniPath(where, facts), c.expected)
        << c.besideExists << c.besideWritable << c.userExists;
  }
}

// The place a case expects. Nowhere is compared as an empty path.
enum class Chosen { Beside, User, Nowhere };

// Whatever the program folder would take (root's folder takes everything), an installed
// program's settings are the user's folder's; a copy of the user's own keeps the rule above.
TEST(ChooseIniPath, AnInstalledProgramKeepsItsSettingsInTheUsersFolder) {
  const struct {
    bool installed, userFolder, besideExists, besideWritable, userExists;
    Chosen expected;
  } cases[] = {
      {true, true, false, true, false, Chosen::User},   // root's first start
      {true, true, true, true, false, Chosen::User},    // a file root's run left beside it
      {true, true, true, true, true, Chosen::User},
      {true, true, false, false, true, Chosen::User},   // a user's start
      {true, false, true, true, false, Chosen::Nowhere},  // no home: nothing written
      {false, true, false, true, false, Chosen::Beside},  // a build, an unpacked copy
      {false, true, true, true, true, Chosen::Beside},
      {false, true, false, false, false, Chosen::User},
  };
  for (const auto& c : cases) {
    SettingsLocation where{"/usr/lib/tavik/tavik.ini",
                           c.userFolder ? "/root/.config/tavik/tavik.ini" : ""};
    where.installed = c.installed;
    FileFacts facts;
    facts.exists = [&](const std::string& p) {
      return p == where.besideProgram ? c.besideExists : c.userExists;
    };
    facts.writable = [&](const std::string& p) {
      return p != where.besideProgram || c.besideWritable;
    };
    // This busy fails the test if it is called, which proves that an installed program never waits
    // for a file it will not use. The cases that are not installed replace it below with a plain
    // "not held".
    facts.busy = [&](const std::string& p) {
      ADD_FAILURE() << "an installed program's folder is not looked at: " << p;
      return false;
    };
    if (!c.installed) facts.busy = [](const std::string&) { return false; };
    const std::string expected = c.expected == Chosen::Beside ? where.besideProgram
                                 : c.expected == Chosen::User ? where.userFolder
                                                              : std::string();
    EXPECT_EQ(ChooseIniPath(where, facts), expected)
        << c.installed << c.userFolder << c.besideExists << c.besideWritable << c.userExists;
  }
}

// The installation's marker decides, and root's file beside the program is not copied.
TEST_F(SettingsFile, TheInstalledMarkerPutsTheSettingsInTheUsersFolder) {
  const std::string config = PathIn("config");
  ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  WriteFile(PathIn("tavik.ini"), "[Setting]\nSize=120\n");
  // Asked first without the marker, so that the different answer below can come only from the
  // marker file.
  EXPECT_EQ(ChooseIniPath(PathIn("")), PathIn("tavik.ini"));
  WriteFile(PathIn("installed"), "");
  EXPECT_EQ(ChooseIniPath(PathIn("")), config + "/tavik/tavik.ini");
  // Choosing a path is only a decision: no file has been created at the chosen place yet.
  EXPECT_FALSE(platform::PathExists(config + "/tavik/tavik.ini"));
  ::unsetenv("XDG_CONFIG_HOME");
}

// A clock that moves only when the waiter sleeps, and a file held until a given moment.
struct ScriptedWait {
  // Counted in milliseconds from zero, so after a wait it is also the time spent waiting.
  std::int64_t now = 0;
  std::optional<std::int64_t> heldUntil;  // none: held for ever
  int asks = 0;
  // The file is free at the very moment heldUntil names, because the comparison is strict. With
  // heldUntil at 0 the first ask already finds it free.
  bool Busy() {
    ++asks;
    return !heldUntil || now < *heldUntil;
  }
  // Both lambdas point back to this object, so it must stay in place and outlive the returned
  // Waiting. Sleeping only moves now forward, which lets a two-second wait run without delay.
  Waiting Clock() {
    return {[this] { return now; }, [this](int ms) { now += ms; }};
  }
};

struct WaitCase {
  const char* name;
  std::optional<std::int64_t> heldUntil;
  bool freed;
  int asks;
  std::int64_t waited;
  friend void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.name; }
};

class BusyWait : public ::testing::TestWithParam<WaitCase> {};

TEST_P(BusyWait, AsksEveryTenthOfASecondForTwoSeconds) {
  const WaitCase& c = GetParam();
  ScriptedWait wait;
  wait.heldUntil = c.heldUntil;
  EXPECT_EQ(WaitWhileBusy([&] { return wait.Busy(); }, wait.Clock()), c.freed);
  EXPECT_EQ(wait.asks, c.asks);
  EXPECT_EQ(wait.now, c.waited);
}

// Asks fall at 0, 100, 200 and so on up to 2000, which makes 21. A file released at 1050 is
// noticed at 1100, on the 12th ask. One released at 2000 is still caught by the last ask, but one
// released at 2001 counts as held, with no further sleep.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusyWait,
    ::testing::Values(WaitCase{"NotHeld", 0, true, 1, 0},
                      WaitCase{"ReleasedAfterASecond", 1000, true, 11, 1000},
                      WaitCase{"ReleasedBetweenTwoAsks", 1050, true, 12, 1100},
                      WaitCase{"ReleasedAtTheLastAsk", 2000, true, 21, 2000},
                      WaitCase{"HeldLonger", 2001, false, 21, 2000},
                      WaitCase{"HeldForEver", std::nullopt, false, 21, 2000}),
    [](const auto& info) { return std::string(info.param.name); });

// The file beside the program exists in all these cases. Write times are plain numbers that are
// only compared with each other, and none means there is no file to take a time from.
struct HeldCase {
  const char* name;
  bool userFolder, userExists;
  std::optional<std::int64_t> heldUntil;  // the file beside the program; 0: not held
  bool besideWritable;
  std::optional<std::int64_t> besideWritten, userWritten;
  Chosen expected;
  friend void PrintTo(const HeldCase& c, std::ostream* out) { *out << c.name; }
};

class ChooseHeldOrNewer : public ::testing::TestWithParam<HeldCase> {};

TEST_P(ChooseHeldOrNewer, TheFileWrittenLastUnlessTheOneBesideIsHeld) {
  const HeldCase& c = GetParam();
  const SettingsLocation where{"/prog/tavik.ini",
                               c.userFolder ? "/home/u/.config/tavik/tavik.ini" : ""};
  ScriptedWait wait;
  wait.heldUntil = c.heldUntil;
  FileFacts facts;
  facts.exists = [&](const std::string& p) { return p == where.besideProgram || c.userExists; };
  facts.writable = [&](const std::string& p) {
    return p != where.besideProgram || c.besideWritable;
  };
  facts.busy = [&](const std::string& p) { return p == where.besideProgram && wait.Busy(); };
  facts.writtenAt = [&](const std::string& p) {
    return p == where.besideProgram ? c.besideWritten : c.userWritten;
  };
  // The clock must come from the same ScriptedWait that Busy looks at, otherwise sleeping would
  // never bring the release nearer.
  facts.waiting = wait.Clock();
  const std::string expected = c.expected == Chosen::Beside ? where.besideProgram
                               : c.expected == Chosen::User ? where.userFolder
                                                            : std::string();
  EXPECT_EQ(ChooseIniPath(where, facts), expected);
}

// A file still held after the wait is passed over even when it is the newer one, and even when the
// user's file does not exist yet. Once it is free the later write time decides, 20 over 10, and a
// tie goes to the file beside the program. A file there that cannot be written loses despite its
// later time.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooseHeldOrNewer,
    ::testing::Values(
        HeldCase{"HeldThroughTheWaitTakesTheUsersFile", true, true, std::nullopt, true, 10, 5,
                 Chosen::User},
        HeldCase{"HeldWithoutAUsersFileStillNotBeside", true, false, std::nullopt, true, 10,
                 std::nullopt, Chosen::User},
        HeldCase{"HeldWithoutAUsersFolderNowhere", false, false, std::nullopt, true, 10,
                 std::nullopt, Chosen::Nowhere},
        HeldCase{"ReleasedWithinTheWaitIsReadBeside", true, false, 1000, true, 10, std::nullopt,
                 Chosen::Beside},
        HeldCase{"UsersFileWrittenLastIsRead", true, true, 0, true, 10, 20, Chosen::User},
        HeldCase{"BesideWrittenLastIsRead", true, true, 0, true, 20, 10, Chosen::Beside},
        HeldCase{"ACopyOfTheSameTimeLeavesItBeside", true, true, 0, true, 10, 10,
                 Chosen::Beside},
        HeldCase{"ReadOnlyBesideKeepsItsCopy", true, true, 0, false, 20, 10, Chosen::User}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, ARunThatFoundTheFileHeldKeepsItsChangeForTheNextStart) {
  const SettingsLocation where{PathIn("tavik.ini"), PathIn("config/tavik.ini")};
  std::filesystem::create_directories(PathIn("config"));
  const std::string old = "[Setting]\nSize=120\nTop=5\nLeft=5\n";
  WriteFile(where.besideProgram, old);
  // Set an hour back so that the user's file saved below is clearly the newer one. Equal times
  // would send the second choice to the file beside the program.
  std::filesystem::last_write_time(
      where.besideProgram, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // heldUntil is left empty, so the first choice waits its full time and gives up.
  ScriptedWait held;
  FileFacts facts{platform::PathExists, platform::CanWriteFile,
                  [&](const std::string& p) { return p == where.besideProgram && held.Busy(); },
                  platform::LastWriteTime, held.Clock()};

  AppState app;
  app.IniPath = ChooseIniPath(where, facts);
  EXPECT_EQ(app.IniPath, where.userFolder);
  app.settings = LoadSettingsFrom(app.IniPath, kScreen, kDesktop, 16);
  EXPECT_EQ(app.settings.Size, 95);  // the held file was not read
  app.settings.Size = 150;
  SaveSettings(app, 10, 20);
  // The save went only to the user's file; the held one keeps its exact text.
  EXPECT_EQ(ReadFile(where.besideProgram), old);

  held.heldUntil = 0;  // the other program has let it go
  // Both files now exist and neither is held, so the write times decide. The user's file wins and
  // the change to 150 is not lost to the older 120.
  const std::string next = ChooseIniPath(where, facts);
  EXPECT_EQ(next, where.userFolder);
  const Settings back = LoadSettingsFrom(next, kScreen, kDesktop, 16);
  EXPECT_EQ(back.Size, 150);
  EXPECT_EQ(back.Top, 150);  // 10 pixels of 15 twips
}

}  // namespace
}  // namespace tavik
