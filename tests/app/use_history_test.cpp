// The plot of the last ten minutes from a scripted ring of samples, and the programs' growth
// across listings.
#include <gtest/gtest.h>

#include <ostream>

#include "app/process_growth.h"
#include "app/use_history.h"

namespace tavik {
namespace {

using platform::PlotPoint;

constexpr long long kMinute = 60000;

// ---- The plot ----

struct Sample {
  long long at;  // ms
  double use;
};

struct PlotCase {
  const char* name;
  std::vector<Sample> samples;
  long long now;
  int width, height;
  std::vector<long long> marks;
  std::vector<std::vector<PlotPoint>> runs;
  std::vector<double> markXs;
  friend void PrintTo(const PlotCase& c, std::ostream* out) { *out << c.name; }
};

class PlotTable : public ::testing::TestWithParam<PlotCase> {};

TEST_P(PlotTable, PointsAndMarks) {
  const PlotCase& c = GetParam();
  UseHistory history;
  for (const Sample& sample : c.samples) history.Add(sample.at, sample.use);
  const platform::TipPlot plot = history.PlotOf(c.now, c.width, c.height, 5000, c.marks);
  EXPECT_EQ(plot.width, c.width);
  EXPECT_EQ(plot.height, c.height);
  EXPECT_EQ(plot.runs, c.runs);
  EXPECT_EQ(plot.marks, c.markXs);
}

// A frame around ten columns of a minute each and 11 rows: 100 % at y 1.5, 0 % at 11.5.
const PlotCase kPlotCases[] = {
    {"NoSamplesNoRun", {}, 10 * kMinute, 12, 13, {}, {}, {}},
    {"OnePointPerColumnAtTheMeanOfItsSamples",
     {{9 * kMinute + 1000, 40}, {9 * kMinute + 2000, 60}, {9 * kMinute + 3000, 80}},
     10 * kMinute - 1, 12, 13, {},
     {{{10.5, 1.5 + 10 * 0.4}}}, {}},
    {"ColumnsStandStillInTimeTheLastHoldsNow",
     // At 10 min exactly a new column begins: the samples of the minute before stand in the
     // column before the last.
     {{10 * kMinute - 1000, 50}, {10 * kMinute, 100}}, 10 * kMinute, 12, 13, {},
     {{{9.5, 6.5}, {10.5, 1.5}}}, {}},
    {"SamplesOlderThanTenMinutesAreLeftOut",
     // The one of ten minutes ago exactly is out.
     {{0, 0}, {30000, 0}, {kMinute * 10 + 30000, 100}}, 10 * kMinute + 30000, 12, 13, {},
     {{{10.5, 1.5}}}, {}},
    {"AGapBreaksTheLine",
     {{kMinute * 5, 0}, {kMinute * 5 + 4000, 0}, {kMinute * 7, 100}, {kMinute * 7 + 20000, 100}},
     10 * kMinute - 1, 12, 13, {},
     {{{6.5, 11.5}}, {{8.5, 1.5}}}, {}},
    {"SamplesCloseEnoughAcrossColumnsStayOneRun",
     {{kMinute * 6 - 1000, 0}, {kMinute * 6 + 1000, 100}}, 10 * kMinute - 1, 12, 13, {},
     {{{6.5, 11.5}, {7.5, 1.5}}}, {}},
    {"SamplesOfOneSecondShareTheirSlot",
     // Four samples a second (250 ms): one slot, their mean.
     {{kMinute * 9, 10}, {kMinute * 9 + 250, 20}, {kMinute * 9 + 500, 30}, {kMinute * 9 + 750, 40}},
     10 * kMinute - 1, 12, 13, {}, {{{10.5, 1.5 + 10 * 0.75}}}, {}},
    {"UseIsHeldWithinTheScale", {{kMinute * 9, 140}, {kMinute * 9 + 1000, -20}},
     10 * kMinute - 1, 12, 13, {}, {{{10.5, 1.5 + 10 * 0.5}}}, {}},
    {"MarksAtTheirPlaceInTheirColumnThoseOfTheSpanOnly",
     {}, 10 * kMinute - 1, 12, 13, {-5, kMinute / 2, 9 * kMinute + kMinute / 4, 11 * kMinute},
     {}, {1.5, 10.25}},
    {"AWiderPlotHasNarrowerColumns",
     // 20 columns of 30 s.
     {{kMinute * 9 + 29000, 0}, {kMinute * 9 + 31000, 100}}, 10 * kMinute - 1, 22, 13, {},
     {{{19.5, 11.5}, {20.5, 1.5}}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, PlotTable, ::testing::ValuesIn(kPlotCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UseHistory, AtTwiceTheResolutionTheFrameIsTwoPixelsAndTheLinesHeavier) {
  UseHistory history;
  history.Add(10 * kMinute - 500, 100);
  const platform::TipPlot plot = history.PlotOf(10 * kMinute - 1, 14, 15, 5000, {10 * kMinute - 1}, 2);
  EXPECT_EQ(plot.lineScale, 2);
  // Ten columns between frames two pixels wide; 100 % on the first row inside.
  EXPECT_EQ(plot.runs, (std::vector<std::vector<PlotPoint>>{{{11.5, 2.5}}}));
  ASSERT_EQ(plot.marks.size(), 1u);
  EXPECT_GT(plot.marks[0], 11.9);
  EXPECT_LT(plot.marks[0], 12.0);
}

TEST(UseHistory, KeepsTenMinutesWhateverTheInterval) {
  UseHistory history;
  // An hour at 250 ms: the ring stays its size, and the plot holds the last ten minutes.
  for (long long t = 0; t < 60 * kMinute; t += 250) history.Add(t, t < 55 * kMinute ? 10 : 90);
  EXPECT_LE(sizeof history, 10 * 1024u);
  const platform::TipPlot plot = history.PlotOf(60 * kMinute - 1, 12, 13, 5000, {});
  ASSERT_EQ(plot.runs.size(), 1u);
  ASSERT_EQ(plot.runs[0].size(), 10u);
  EXPECT_DOUBLE_EQ(plot.runs[0][3].y, 1.5 + 10 * 0.9);
  EXPECT_DOUBLE_EQ(plot.runs[0][9].y, 1.5 + 10 * 0.1);
}

// ---- Growth across listings ----

using platform::ProcessMemory;
constexpr std::uint64_t kMiB = 1024 * 1024;

struct Listing {
  long long at;
  std::vector<ProcessMemory> processes;
};

struct GrowthCase {
  const char* name;
  std::vector<Listing> listings;
  ProcessMemory asked;
  std::optional<std::int64_t> change;  // in MiB
  std::size_t kept;
  friend void PrintTo(const GrowthCase& c, std::ostream* out) { *out << c.name; }
};

class GrowthTable : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(GrowthTable, ChangeSinceTheOldestListingOfTheSpan) {
  const GrowthCase& c = GetParam();
  ProcessGrowth growth;
  for (const Listing& listing : c.listings) growth.Take(listing.processes, listing.at);
  const auto change = growth.ChangeOf(c.asked);
  if (c.change) {
    ASSERT_TRUE(change.has_value());
    EXPECT_EQ(*change, *c.change * static_cast<std::int64_t>(kMiB));
  } else {
    EXPECT_FALSE(change.has_value());
  }
  EXPECT_EQ(growth.ProcessesKept(), c.kept);
}

const GrowthCase kGrowthCases[] = {
    {"GrewSinceTheStart",
     {{0, {{"a", 100 * kMiB, 1}}}, {kMinute, {{"a", 250 * kMiB, 1}}}},
     {"a", 400 * kMiB, 1}, 300, 1},
    {"ShrankSinceTheStart",
     {{0, {{"a", 100 * kMiB, 1}}}}, {"a", 40 * kMiB, 1}, -60, 1},
    {"AListingWithinTheMinuteIsNotKept",
     // The second would have been the base had it been kept.
     {{0, {{"a", 100 * kMiB, 1}}}, {kMinute - 1, {{"a", 900 * kMiB, 1}, {"b", kMiB, 2}}}},
     {"b", 5 * kMiB, 2}, std::nullopt, 1},
    {"ANewcomerCountsFromItsFirstListing",
     {{0, {{"a", kMiB, 1}}}, {kMinute, {{"a", kMiB, 1}, {"b", 10 * kMiB, 2}}}},
     {"b", 30 * kMiB, 2}, 20, 2},
    {"OneThatWentIsForgotten",
     {{0, {{"a", kMiB, 1}, {"b", kMiB, 2}}}, {kMinute, {{"a", kMiB, 1}}}},
     {"b", 30 * kMiB, 2}, std::nullopt, 1},
    {"OneThatWentAndCameBackStartsAgain",
     {{0, {{"a", kMiB, 1}}}, {kMinute, {}}, {2 * kMinute, {{"a", 50 * kMiB, 1}}}},
     {"a", 60 * kMiB, 1}, 10, 1},
    {"AnotherProgramUnderAReusedId",
     {{0, {{"a", kMiB, 1}}}, {kMinute, {{"b", 100 * kMiB, 1}}}},
     {"b", 100 * kMiB, 1}, 0, 1},
    {"TheBaseMovesWithTheSpan",
     // Listings each minute, growing by 10 MiB a minute: after 12 minutes the base is the
     // listing of ten minutes ago.
     {{0, {{"a", 0, 1}}}, {kMinute, {{"a", 10 * kMiB, 1}}}, {2 * kMinute, {{"a", 20 * kMiB, 1}}},
      {3 * kMinute, {{"a", 30 * kMiB, 1}}}, {4 * kMinute, {{"a", 40 * kMiB, 1}}},
      {5 * kMinute, {{"a", 50 * kMiB, 1}}}, {6 * kMinute, {{"a", 60 * kMiB, 1}}},
      {7 * kMinute, {{"a", 70 * kMiB, 1}}}, {8 * kMinute, {{"a", 80 * kMiB, 1}}},
      {9 * kMinute, {{"a", 90 * kMiB, 1}}}, {10 * kMinute, {{"a", 100 * kMiB, 1}}},
      {11 * kMinute, {{"a", 110 * kMiB, 1}}}, {12 * kMinute, {{"a", 120 * kMiB, 1}}}},
     {"a", 120 * kMiB, 1}, 100, 1},
    {"ListingsFarApartKeepTheOneOfTheSpanStart",
     // Twenty minutes without a listing (the gauge was hidden): the old one is out of the span.
     {{0, {{"a", 0, 1}}}, {20 * kMinute, {{"a", 500 * kMiB, 1}}}},
     {"a", 600 * kMiB, 1}, 100, 1},
};

INSTANTIATE_TEST_SUITE_P(Cases, GrowthTable, ::testing::ValuesIn(kGrowthCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavik
