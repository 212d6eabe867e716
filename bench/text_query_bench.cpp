// What a screen reader's text questions cost: the piece at, before and after the caret in a
// text box's text, for each kind of piece, on the amounts the boxes hold and on the longest
// text a line edit takes (32767 characters), words and blanks mixed, caret at the very end,
// where Qt's own answer never came back.
#include <benchmark/benchmark.h>

#include <string>

#include "core/text_segments.h"

namespace tollory::bench {
namespace {

std::u16string TextOf(int length) {
  const std::u16string pattern = u"$1,234.56 Shoe. 12  ";
  std::u16string text;
  while (static_cast<int>(text.size()) < length) text += pattern;
  text.resize(static_cast<std::size_t>(length));
  return text;
}

void Ask(benchmark::State& state, SegmentKind kind) {
  const std::u16string text = TextOf(static_cast<int>(state.range(0)));
  const int end = static_cast<int>(text.size());
  for (auto _ : state) {
    benchmark::DoNotOptimize(SegmentBefore(text, end, kind));
    benchmark::DoNotOptimize(SegmentAt(text, end, kind));
    benchmark::DoNotOptimize(SegmentAfter(text, end, kind));
  }
  state.SetLabel("before+at+after, caret at the end");
}

void Characters(benchmark::State& state) { Ask(state, SegmentKind::Character); }
void Words(benchmark::State& state) { Ask(state, SegmentKind::Word); }
void Sentences(benchmark::State& state) { Ask(state, SegmentKind::Sentence); }

BENCHMARK(Characters)->Arg(9)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(Words)->Arg(9)->Arg(32767)->Unit(benchmark::kMicrosecond);
BENCHMARK(Sentences)->Arg(9)->Arg(32767)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tollory::bench

BENCHMARK_MAIN();
