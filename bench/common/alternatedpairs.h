#pragma once
// Timing two sides of a comparison on a busy machine: the two run in turn, pair by pair (the
// first side first in even pairs, second in odd ones), so that a slow spell of the machine
// weighs on both alike. What is printed is the ratio of the two medians and the spread of the
// ratios of single pairs (lowest, median, highest).
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace bench {

struct Pairs {
  QList<double> first, second;  // one entry per pair; milliseconds unless told otherwise

  static double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  }
  double ratio() const { return median(first) / median(second); }
  QList<double> pairRatios() const {
    QList<double> ratios;
    for (qsizetype i = 0; i < first.size(); ++i) ratios << first[i] / second[i];
    std::sort(ratios.begin(), ratios.end());
    return ratios;
  }

  // One line: "<label>: A ms against B ms (medians), ratio R (pairs: low .. median .. high)".
  void print(const char* label, const char* unit = "ms") const {
    const QList<double> ratios = pairRatios();
    std::printf("%s: %.1f %s against %.1f %s (medians of %lld pairs), ratio %.3f (pairs %.3f .. %.3f .. %.3f)\n", label,
                median(first), unit, median(second), unit, static_cast<long long>(first.size()), ratio(),
                ratios.front(), median(ratios), ratios.back());
    std::fflush(stdout);
  }
};

inline double timedMs(const std::function<void()>& run) {
  QElapsedTimer timer;
  timer.start();
  run();
  return timer.nsecsElapsed() / 1e6;
}

// Runs `first` and `second` in `rounds` alternated pairs; `beforeEach` runs untimed before every
// single run (e.g. to empty a cache).
inline Pairs alternate(int rounds, const std::function<void()>& first, const std::function<void()>& second,
                       const std::function<void()>& beforeEach = {}) {
  Pairs pairs;
  for (int i = 0; i < rounds; ++i) {
    double a = 0, b = 0;
    auto runFirst = [&] {
      if (beforeEach) beforeEach();
      a = timedMs(first);
    };
    auto runSecond = [&] {
      if (beforeEach) beforeEach();
      b = timedMs(second);
    };
    if (i % 2 == 0) {
      runFirst();
      runSecond();
    } else {
      runSecond();
      runFirst();
    }
    pairs.first << a;
    pairs.second << b;
  }
  return pairs;
}

}  // namespace bench
