// Start-up of Velmora against a bare Qt window, both started the same way, in alternated
// pairs: the time from starting the process to its first window being mapped on the display,
// and then, once the process has settled, its resident memory (Rss) and, where the process lets
// others read its memory map, its proportional share (Pss). Prints the ratio of the medians of each (goals: time 1.1 or
// less, memory 1.15 or less).
//
//   bench_startup PROGRAM YARDSTICK [PAIRS]   (11 pairs unless told; see CMakeLists.txt)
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_startup PROGRAM YARDSTICK [PAIRS]\n");
    return 2;
  }
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
  xcb_connection_t* display = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(display)) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(display)).data;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(display, screen->root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(display);

  (void)startOnce(display, argv[1]);  // warms the files into the cache
  (void)startOnce(display, argv[2]);
  Sample a, b;
  bench::Pairs time, rss, pss;
  for (int i = 0; i < rounds; ++i) {
    if (i % 2 == 0) {
      a = startOnce(display, argv[1]);
      b = startOnce(display, argv[2]);
    } else {
      b = startOnce(display, argv[2]);
      a = startOnce(display, argv[1]);
    }
    time.first << a.ms;
    time.second << b.ms;
    rss.first << a.rssKb;
    rss.second << b.rssKb;
    pss.first << a.pssKb;
    pss.second << b.pssKb;
  }
  time.print("start-up to a mapped window, Velmora / bare Qt window");
  rss.print("resident memory (Rss), Velmora / bare Qt window", "KB");
  if (!pss.first.contains(0) && !pss.second.contains(0))
    pss.print("proportional share (Pss), Velmora / bare Qt window", "KB");
  else
    std::printf("proportional share (Pss): not readable (a process kept out of core dumps hides its map)\n");
  xcb_disconnect(display);
  return 0;
}
