#pragma once
// A generated tree of many small files for the benchmarks: 100 files a folder, folders two
// levels deep, sizes from 1 byte to 12 KB so that they take one to four blocks.
#include <QDir>
#include <QFile>
#include <QString>

namespace bench {

inline void generateTree(const QString& root, int files) {
  const QByteArray content(6 * 1024, 'v');
  for (int i = 0; i < files; ++i) {
    const QString folder = QStringLiteral("%1/d%2/e%3").arg(root).arg(i / 10000).arg((i / 100) % 100);
    if (i % 100 == 0) QDir().mkpath(folder);
    QFile f(QStringLiteral("%1/f%2").arg(folder).arg(i));
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write in %s", qPrintable(folder));
    f.write(content.constData(), 1 + (i * 7919) % content.size());
  }
}

inline int fileCount(int argc, char** argv) { return argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000; }

}  // namespace bench
