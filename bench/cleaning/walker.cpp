// The survey's walker against du -sk on one generated tree, in the same run: both walk the
// tree once to warm the caches, then three times each; the best times and their ratio are
// printed (walker / du; the goal is 1.0 or less), with both sizes, which must agree.
#include "logic/cleaning/allocatedsize.h"

#include "bench/cleaning/generatedtree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace {

quint64 duKilobytes(const QString& root) {
  QProcess du;
  du.start(QStringLiteral("du"), {QStringLiteral("-sk"), root});
  du.waitForFinished(-1);
  return QString::fromUtf8(du.readAllStandardOutput()).section('\t', 0, 0).toULongLong();
}

template <class F>
double bestOfThree(F run) {
  double best = 1e99;
  for (int i = 0; i < 3; ++i) {
    QElapsedTimer timer;
    timer.start();
    run();
    best = qMin(best, timer.nsecsElapsed() / 1e6);
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int files = bench::fileCount(argc, argv);
  QTemporaryDir dir;
  const QString root = dir.path() + QStringLiteral("/tree");
  std::printf("generating %d files in %s ...\n", files, qPrintable(root));
  bench::generateTree(root, files);

  const quint64 walked = *logic::cleaning::allocatedSize(root);
  const quint64 du = duKilobytes(root);
  const double walkerMs = bestOfThree([&] { (void)logic::cleaning::allocatedSize(root); });
  // du's time includes starting its process, as the survey's du measures do.
  const double duMs = bestOfThree([&] { (void)duKilobytes(root); });

  std::printf("walker: %llu KB in %.1f ms\n", static_cast<unsigned long long>(walked / 1024), walkerMs);
  std::printf("du -sk: %llu KB in %.1f ms\n", static_cast<unsigned long long>(du), duMs);
  std::printf("ratio walker/du: %.2f\n", walkerMs / duMs);
  if (walked / 1024 != du) {
    std::printf("the sizes differ\n");
    return 1;
  }
  return 0;
}
