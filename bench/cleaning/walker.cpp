// The survey's walker against du -sk on one generated tree, in one run: after a walk of each to
// warm the caches, the two take turns pair by pair and the median of the pairs' ratios is
// printed (walker / du; the goal is 1.0 or less) with their spread, and both
// sizes, which must agree. With --cold a second line follows from as many pairs again, with the
// kernel's caches of files and folders emptied before every single walk (this needs root, and
// slows everything else on the machine a while).
//
//   bench_cleaning_walker [FILES] [PAIRS] [--cold]      (100,000 files and 15 pairs unless told)
#include "logic/cleaning/allocatedsize.h"

#include "bench/cleaning/generatedtree.h"
#include "bench/common/alternatedpairs.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

quint64 duKilobytes(const QString& root) {
  QProcess du;
  du.start(QStringLiteral("du"), {QStringLiteral("-sk"), root});
  du.waitForFinished(-1);
  return QString::fromUtf8(du.readAllStandardOutput()).section('\t', 0, 0).toULongLong();
}

bool dropCaches() {
  ::sync();
  QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
  return control.open(QIODevice::WriteOnly) && control.write("3\n") == 2;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  const bool cold = args.removeAll(QStringLiteral("--cold")) > 0;
  const int files = args.size() > 0 ? args[0].toInt() : 100000;
  const int rounds = args.size() > 1 ? std::max(1, args[1].toInt()) : 15;
  if (cold && !dropCaches()) {
    std::fprintf(stderr, "--cold needs to write /proc/sys/vm/drop_caches (root)\n");
    return 2;
  }
  QTemporaryDir dir;
  const QString root = dir.path() + QStringLiteral("/tree");
  std::printf("generating %d files in %s ...\n", files, qPrintable(root));
  bench::generateTree(root, files);

  const quint64 walked = *logic::cleaning::allocatedSize(root);
  const quint64 du = duKilobytes(root);
  // du's time includes starting its process, as the survey's du measures do.
  auto pairsOf = [&](const std::function<void()>& beforeEach) {
    return bench::alternate(
        rounds, [&] { (void)logic::cleaning::allocatedSize(root); }, [&] { (void)duKilobytes(root); }, beforeEach);
  };
  const bench::Pairs warm = pairsOf({});
  const std::optional<bench::Pairs> coldPairs = cold ? std::optional(pairsOf([] { dropCaches(); })) : std::nullopt;

  std::printf("walker: %llu KB; du -sk: %llu KB\n", static_cast<unsigned long long>(walked / 1024),
              static_cast<unsigned long long>(du));
  warm.print("walker / du -sk, warm caches");
  if (coldPairs) coldPairs->print("walker / du -sk, cold caches");
  if (walked / 1024 != du) {
    std::printf("the sizes differ\n");
    return 1;
  }
  return 0;
}
