// Start-up of Velmora against yardsticks started the same way, in rounds that each start with
// the next program: the time from starting the process to its first window being mapped on the
// display, and then, once the process has settled, its resident memory (Rss) and, where the
// process lets others read its memory map, its proportional share (Pss). Prints, for each
// yardstick, the median of the per-round ratios with their spread (goals against the equivalent
// window: time 1.1 or less, memory 1.1 or less).
//
//   bench_startup PROGRAM YARDSTICK... [--pairs N]   (11 rounds unless told; see CMakeLists.txt)
#include "bench/common/alternatedpairs.h"

#include <QFile>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

struct Sample {
  double ms = 0, rssKb = 0, pssKb = 0;
};

double field(const QByteArray& rollup, const char* name) {
  for (const QByteArray& line : rollup.split('\n'))
    if (line.startsWith(name)) return line.mid(qstrlen(name)).trimmed().split(' ').value(0).toDouble();
  return 0;
}

// Starts `program`, waits for a window to be mapped on the display, lets the process settle,
// reads its memory and ends it.
Sample startOnce(xcb_connection_t* display, const QByteArray& program) {
  Sample sample;
  QElapsedTimer clock;
  clock.start();
  pid_t pid = 0;
  char* argv[] = {const_cast<char*>(program.constData()), nullptr};
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(2);
  }
  for (;;) {
    xcb_generic_event_t* event = xcb_wait_for_event(display);
    if (!event) {
      std::fprintf(stderr, "the display went away\n");
      std::exit(2);
    }
    const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                        !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
    std::free(event);
    if (mapped) break;
  }
  sample.ms = clock.nsecsElapsed() / 1e6;
  QThread::msleep(1500);  // what start-up loads after the window shows counts too
  // Velmora keeps itself out of core dumps, which also hides its memory map from other
  // processes; its status, which gives the resident size, stays readable.
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (status.open(QIODevice::ReadOnly)) sample.rssKb = field(status.readAll(), "VmRSS:");
  QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
  if (rollup.open(QIODevice::ReadOnly)) sample.pssKb = field(rollup.readAll(), "Pss:");
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  // Unmap events of the ended windows are not waited for; the next start looks only for a map.
  while (xcb_generic_event_t* late = xcb_poll_for_event(display)) std::free(late);
  return sample;
}

// "bench_equivalent_window" -> "equivalent window".
QByteArray nameOf(const QByteArray& path) {
  QByteArray name = path.mid(path.lastIndexOf('/') + 1);
  if (name.startsWith("bench_")) name = name.mid(6);
  return name.replace('_', ' ');
}

}  // namespace

int main(int argc, char** argv) {
  QList<QByteArray> programs;
  int rounds = 11;
  for (int i = 1; i < argc; ++i) {
    if (qstrcmp(argv[i], "--pairs") == 0 && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else
      programs << argv[i];
  }
  if (programs.size() < 2) {
    std::fprintf(stderr, "usage: bench_startup PROGRAM YARDSTICK... [--pairs N]\n");
    return 2;
  }
  xcb_connection_t* display = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(display)) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(display)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(display, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(display);

  for (const QByteArray& program : programs) (void)startOnce(display, program);  // warms the files into the cache
  // Each round starts with the next program, so that none always starts on a machine the
  // others left busy.
  const qsizetype n = programs.size();
  QList<QList<Sample>> samples(n, QList<Sample>(rounds));
  for (int i = 0; i < rounds; ++i)
    for (qsizetype k = 0; k < n; ++k) {
      const qsizetype p = (i + k) % n;
      samples[p][i] = startOnce(display, programs[p]);
    }
  auto pairs = [&](qsizetype yardstick, double Sample::*field) {
    bench::Pairs pairs;
    for (int i = 0; i < rounds; ++i) {
      pairs.first << samples[0][i].*field;
      pairs.second << samples[yardstick][i].*field;
    }
    return pairs;
  };
  for (qsizetype y = 1; y < n; ++y) {
    const QByteArray against = nameOf(programs[0]) + " / " + nameOf(programs[y]);
    pairs(y, &Sample::ms).print(("start-up to a mapped window, " + against).constData());
    pairs(y, &Sample::rssKb).print(("resident memory (Rss), " + against).constData(), "KB");
    const bench::Pairs pss = pairs(y, &Sample::pssKb);
    if (!pss.first.contains(0) && !pss.second.contains(0))
      pss.print(("proportional share (Pss), " + against).constData(), "KB");
  }
  if (samples[0][0].pssKb == 0)
    std::printf("proportional share (Pss) of %s: not readable (a process kept out of core dumps hides its map)\n",
                nameOf(programs[0]).constData());
  xcb_disconnect(display);
  return 0;
}
