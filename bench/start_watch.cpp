// Watches the start of a program from outside, the way a user sees it: an X client that is told
// by the server (Damage) each time the screen changes, takes a picture of the program's window
// each time, and in the end compares every picture with the last one, the settled window.
// The start benchmark runs it beside each start; it knows nothing of the program.
//
// Talks on its standard streams. It says "ready" once it listens; then, each time its window
// has been quiet for a while after its first picture, "quiet". On "stop" (or the end of its
// input) it prints what it saw and ends:
//   frames N
//   paint T      first picture of the window
//   content T    first picture with a tenth of the settled one's detail (pixels that differ
//                much from their neighbours: text, edges, figures; the blank window has none)
//   half T       first picture half-way from the last blank one to the settled one
//   settled T    first picture within a fiftieth of that way of the settled one
// T is CLOCK_MONOTONIC in nanoseconds, when the change that the picture shows was reported; a
// line is missing when nothing like it came.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kStep = 2; // every other pixel in each direction is enough to compare
constexpr int64_t kQuietNs = 700'000'000;
constexpr int kMinWidth = 400; // smaller windows (a tooltip, a menu) are not the program's
constexpr int kMinHeight = 300;
constexpr double kContent = 0.10;
constexpr double kHalf = 0.50;
constexpr double kSettled = 0.98;
// A picture shows detail where neighbouring pixels differ by more than this (sum of channels).
constexpr int kEdge = 48;

int64_t nowNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

struct Frame {
  int64_t at = 0;
  int w = 0, h = 0;
  std::vector<uint8_t> rgb; // w * h * 3, every kStep-th pixel
};

class Grabber {
public:
  Grabber(Display* dpy, int screen) : dpy_(dpy), screen_(screen) {}
  ~Grabber() { release(); }

  std::optional<Frame> grab(Window root, int x, int y, int w, int h, int64_t at) {
    XImage* img = nullptr;
    if (XShmQueryExtension(dpy_) && prepare(w, h)) {
      if (XShmGetImage(dpy_, root, shmImage_, x, y, AllPlanes)) {
        img = shmImage_;
      }
    }
    XImage* plain = nullptr;
    if (!img) {
      plain = XGetImage(dpy_, root, x, y, unsigned(w), unsigned(h), AllPlanes, ZPixmap);
      img = plain;
    }
    if (!img) {
      return std::nullopt;
    }
    Frame f;
    f.at = at;
    f.w = w / kStep;
    f.h = h / kStep;
    f.rgb.resize(size_t(f.w) * size_t(f.h) * 3);
    const bool fast = img->bits_per_pixel == 32 && img->red_mask == 0xFF0000 &&
                      img->green_mask == 0xFF00 && img->blue_mask == 0xFF;
    uint8_t* out = f.rgb.data();
    for (int j = 0; j < f.h; ++j) {
      for (int i = 0; i < f.w; ++i) {
        unsigned long px = 0;
        if (fast) {
          uint32_t v;
          std::memcpy(&v, img->data + (j * kStep) * img->bytes_per_line + (i * kStep) * 4, 4);
          px = v;
        } else {
          px = XGetPixel(img, i * kStep, j * kStep);
        }
        *out++ = uint8_t(px >> 16);
        *out++ = uint8_t(px >> 8);
        *out++ = uint8_t(px);
      }
    }
    if (plain) {
      XDestroyImage(plain);
    }
    return f;
  }

  void release() {
    if (!shmImage_) {
      return;
    }
    XShmDetach(dpy_, &shm_);
    XDestroyImage(shmImage_);
    shmdt(shm_.shmaddr);
    shmImage_ = nullptr;
  }

private:
  bool prepare(int w, int h) {
    if (shmImage_ && shmW_ == w && shmH_ == h) {
      return true;
    }
    release();
    Visual* visual = DefaultVisual(dpy_, screen_);
    const unsigned depth = unsigned(DefaultDepth(dpy_, screen_));
    shmImage_ =
        XShmCreateImage(dpy_, visual, depth, ZPixmap, nullptr, &shm_, unsigned(w), unsigned(h));
    if (!shmImage_) {
      return false;
    }
    shm_.shmid =
        shmget(IPC_PRIVATE, size_t(shmImage_->bytes_per_line) * size_t(h), IPC_CREAT | 0600);
    if (shm_.shmid < 0) {
      XDestroyImage(shmImage_);
      shmImage_ = nullptr;
      return false;
    }
    shm_.shmaddr = shmImage_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
    shm_.readOnly = False;
    XShmAttach(dpy_, &shm_);
    XSync(dpy_, False);
    shmctl(shm_.shmid, IPC_RMID, nullptr); // gone once both sides let go
    shmW_ = w;
    shmH_ = h;
    return true;
  }

  Display* dpy_;
  int screen_;
  XImage* shmImage_ = nullptr;
  XShmSegmentInfo shm_{};
  int shmW_ = 0, shmH_ = 0;
};

// Sum over the pixels of the channels' distance.
double distance(const Frame& a, const Frame& b) {
  double d = 0;
  for (size_t i = 0; i < a.rgb.size(); ++i) {
    d += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  }
  return d;
}

// How many pixels show detail: they differ much from their right or lower neighbour.
long detail(const Frame& f) {
  long n = 0;
  const auto at = [&f](int i, int j) { return f.rgb.data() + (size_t(j) * size_t(f.w) + i) * 3; };
  for (int j = 0; j + 1 < f.h; ++j) {
    for (int i = 0; i + 1 < f.w; ++i) {
      const uint8_t* p = at(i, j);
      const uint8_t* r = at(i + 1, j);
      const uint8_t* d = at(i, j + 1);
      int dr = 0, dd = 0;
      for (int c = 0; c < 3; ++c) {
        dr += std::abs(int(p[c]) - int(r[c]));
        dd += std::abs(int(p[c]) - int(d[c]));
      }
      if (dr > kEdge || dd > kEdge) {
        ++n;
      }
    }
  }
  return n;
}

// Writes each picture as a PPM file into `dir`, with a line of its figures on stderr: for
// looking at what was seen.
void dump(const std::vector<Frame>& frames, const char* dir) {
  for (size_t k = 0; k < frames.size(); ++k) {
    const Frame& f = frames[k];
    const std::string name = std::string(dir) + "/frame" + std::to_string(k) + ".ppm";
    if (FILE* out = std::fopen(name.c_str(), "wb")) {
      std::fprintf(out, "P6\n%d %d\n255\n", f.w, f.h);
      std::fwrite(f.rgb.data(), 1, f.rgb.size(), out);
      std::fclose(out);
    }
    std::fprintf(stderr, "frame %zu at %lld detail %ld distance to last %.0f\n", k,
                 static_cast<long long>(f.at), detail(f),
                 f.w == frames.back().w && f.h == frames.back().h ? distance(f, frames.back())
                                                                  : -1.0);
  }
}

void report(const std::vector<Frame>& frames) {
  std::printf("frames %zu\n", frames.size());
  if (frames.empty()) {
    std::fflush(stdout);
    return;
  }
  std::printf("paint %lld\n", static_cast<long long>(frames.front().at));
  const Frame& last = frames.back();
  // Content is detail: the blank window (nothing yet, or the frame's plain background) has
  // next to none, and the fade brings the page's in.
  const long settledDetail = std::max(1L, detail(last));
  size_t content = frames.size();
  for (size_t k = 0; k < frames.size(); ++k) {
    if (double(detail(frames[k])) >= kContent * double(settledDetail)) {
      content = k;
      break;
    }
  }
  if (content == frames.size()) {
    std::fflush(stdout);
    return;
  }
  std::printf("content %lld\n", static_cast<long long>(frames[content].at));
  // The way there runs from the last blank picture, or, when the first one already showed
  // content, from a plain one in the settled window's mean colour.
  Frame from;
  if (content > 0 && frames[content - 1].w == last.w && frames[content - 1].h == last.h) {
    from = frames[content - 1];
  } else {
    from = last;
    for (int c = 0; c < 3; ++c) {
      double sum = 0;
      for (size_t i = size_t(c); i < last.rgb.size(); i += 3) {
        sum += last.rgb[i];
      }
      const auto mean = uint8_t(sum / double(last.rgb.size() / 3));
      for (size_t i = size_t(c); i < from.rgb.size(); i += 3) {
        from.rgb[i] = mean;
      }
    }
  }
  const double whole = std::max(1.0, distance(from, last));
  std::optional<int64_t> half, settled;
  for (size_t k = content; k < frames.size(); ++k) {
    const Frame& f = frames[k];
    if (f.w != last.w || f.h != last.h) {
      continue;
    }
    const double way = 1.0 - distance(f, last) / whole;
    if (!half && way >= kHalf) {
      half = f.at;
    }
    if (!settled && way >= kSettled) {
      settled = f.at;
    }
  }
  if (half) {
    std::printf("half %lld\n", static_cast<long long>(*half));
  }
  if (settled) {
    std::printf("settled %lld\n", static_cast<long long>(*settled));
  }
  std::fflush(stdout);
}

} // namespace

int main() {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "no display\n");
    return 1;
  }
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
    std::fprintf(stderr, "no Damage extension\n");
    return 1;
  }
  const int screen = DefaultScreen(dpy);
  const Window root = RootWindow(dpy, screen);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  Grabber grabber(dpy, screen);

  Window target = 0;
  Damage damage = 0;
  int tx = 0, ty = 0, tw = 0, th = 0;
  std::vector<Frame> frames;
  int64_t lastChange = 0;
  bool quietSaid = false;

  XSync(dpy, False);
  std::printf("ready\n");
  std::fflush(stdout);

  std::string input;
  bool stop = false;
  while (!stop) {
    bool changed = false;
    int64_t changedAt = 0;
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == MapNotify && !target) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, e.xmap.window, &a) && a.width >= kMinWidth &&
            a.height >= kMinHeight) {
          target = e.xmap.window;
          Window child;
          XTranslateCoordinates(dpy, target, root, 0, 0, &tx, &ty, &child);
          tw = std::min(a.width, DisplayWidth(dpy, screen) - tx);
          th = std::min(a.height, DisplayHeight(dpy, screen) - ty);
          damage = XDamageCreate(dpy, target, XDamageReportNonEmpty);
          XSync(dpy, False);
        }
      } else if (e.type == ConfigureNotify && target && e.xconfigure.window == target) {
        Window child;
        XTranslateCoordinates(dpy, target, root, 0, 0, &tx, &ty, &child);
        tw = std::min(e.xconfigure.width, DisplayWidth(dpy, screen) - tx);
        th = std::min(e.xconfigure.height, DisplayHeight(dpy, screen) - ty);
      } else if (e.type == damageEvent + XDamageNotify && damage) {
        if (!changed) {
          changedAt = nowNs();
        }
        changed = true;
      }
    }
    if (changed && target && tw >= kStep && th >= kStep) {
      XDamageSubtract(dpy, damage, None, None);
      if (std::optional<Frame> f = grabber.grab(root, tx, ty, tw, th, changedAt)) {
        frames.push_back(std::move(*f));
      }
      lastChange = changedAt;
      quietSaid = false;
      continue; // what came in meanwhile first
    }
    if (!frames.empty() && !quietSaid && nowNs() - lastChange >= kQuietNs) {
      std::printf("quiet\n");
      std::fflush(stdout);
      quietSaid = true;
    }
    pollfd fds[2] = {{ConnectionNumber(dpy), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(fds, 2, 20) < 0) {
      break;
    }
    if (fds[1].revents & (POLLIN | POLLHUP)) {
      char buf[256];
      const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) {
        stop = true;
      } else {
        input.append(buf, size_t(n));
        stop = input.find("stop") != std::string::npos;
      }
    }
  }
  report(frames);
  if (const char* dir = std::getenv("QJ_WATCH_DUMP")) {
    dump(frames, dir);
  }
  grabber.release();
  XCloseDisplay(dpy); // the damage went with the window
  return 0;
}
