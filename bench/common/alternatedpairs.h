#pragma once
// Timing sides of a comparison on a busy machine: the sides run in turn, round by round, each
// round starting with the next side (for two: the first side first in even pairs, the second in
// odd ones), so that neither always runs on caches the other warmed, and a slow spell of the
// machine weighs on all alike. The figure to judge by is the median of the ratios of single
// pairs, printed with their spread (quartiles and range); the ratio of the two medians can
// differ a lot from it when single runs vary.
#include <QElapsedTimer>
#include <QList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// The value at `fraction` (0 lowest, 1 highest) of `values`, between neighbours where it falls
// between two.
inline double quantile(QList<double> values, double fraction) {
  if (values.isEmpty()) return 0;
  std::sort(values.begin(), values.end());
  const double at = fraction * double(values.size() - 1);
  const qsizetype below = qsizetype(std::floor(at));
  const qsizetype above = std::min(below + 1, values.size() - 1);
  return values[below] + (at - double(below)) * (values[above] - values[below]);
}

inline double median(const QList<double>& values) { return quantile(values, 0.5); }

struct Pairs {
  QList<double> first, second;  // one entry per pair; milliseconds unless told otherwise

  QList<double> pairRatios() const {
    QList<double> ratios;
    for (qsizetype i = 0; i < first.size(); ++i) ratios << first[i] / second[i];
    return ratios;
  }
  // The median of the ratios of single pairs.
  double ratio() const { return median(pairRatios()); }

  // One line: "<label>: ratio R (median of N pairs; quartiles .. ; range ..), medians A ms and B ms".
  void print(const char* label, const char* unit = "ms") const {
    const QList<double> ratios = pairRatios();
    std::printf(
        "%s: ratio %.3f (median of %lld pairs; quartiles %.3f .. %.3f; range %.3f .. %.3f), medians %.1f %s and "
        "%.1f %s\n",
        label, ratio(), static_cast<long long>(ratios.size()), quantile(ratios, 0.25), quantile(ratios, 0.75),
        quantile(ratios, 0), quantile(ratios, 1), median(first), unit, median(second), unit);
    std::fflush(stdout);
  }
};

inline double timedMs(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return timer.nsecsElapsed() / 1e6;
}

// Runs every side once per round for `rounds` rounds, round i starting with side i modulo their
// number and going on in order; `beforeEach` runs untimed before every single run (e.g. to empty
// a cache). Returns the times of each side, one entry per round.
inline std::vector<QList<double>> rotate(int rounds, const std::vector<std::function<void()>>& sides,
                                         const std::function<void()>& beforeEach = {}) {
  std::vector<QList<double>> times(sides.size());
  for (auto& t : times) t.resize(rounds);
  for (int i = 0; i < rounds; ++i) {
    for (std::size_t k = 0; k < sides.size(); ++k) {
      const std::size_t side = (std::size_t(i) + k) % sides.size();
      if (beforeEach) beforeEach();
      times[side][i] = timedMs(sides[side]);
    }
  }
  return times;
}

// Two sides in `rounds` alternated pairs.
inline Pairs alternate(int rounds, const std::function<void()>& first, const std::function<void()>& second,
                       const std::function<void()>& beforeEach = {}) {
  std::vector<QList<double>> times = rotate(rounds, {first, second}, beforeEach);
  return Pairs{std::move(times[0]), std::move(times[1])};
}

}  // namespace bench
