#include "QtCuePlayer.h"

#include <sched.h>
#include <QDeadlineTimer>
#include <QThread>

#include "CuePlayback.h"

namespace tavorin {

struct QtCuePlayer::Thread {
  QThread thread;
  QObject context;  // lives on `thread`; queued calls run there
  std::unique_ptr<CuePlayback> playback;
  std::atomic<Cue> requested{Cue::Silence};
  std::atomic<bool> handOverQueued{false};

  template <typename Call>
  void Run(Call call) {
    QMetaObject::invokeMethod(&context, call, Qt::QueuedConnection);
  }
};

namespace {
// Long enough for a sound server that answers at all to close its streams.
constexpr int kShutdownWaitMs = 2000;
}  // namespace

QtCuePlayer::QtCuePlayer() : thread_(std::make_unique<Thread>()) {
  thread_->thread.setObjectName(QStringLiteral("tavorin sound"));
  thread_->context.moveToThread(&thread_->thread);
  thread_->thread.start();
  Thread* t = thread_.get();
  t->Run([t] {
    t->playback = std::make_unique<CuePlayback>();
    // Handing a cue over wakes this thread. As a batch thread it then waits for its turn instead
    // of taking the processor from the thread that made the request, which keeps a request's
    // cost small and steady; the streams hold half a second of sound, far more than such a wait.
    // Set only now, so that the sound service's own threads, started above, keep their priority.
    const sched_param unused{};
    sched_setscheduler(0, SCHED_BATCH, &unused);
  });
}

QtCuePlayer::~QtCuePlayer() {
  Thread* t = thread_.get();
  t->Run([t] { t->playback.reset(); });
  t->thread.quit();
  if (!t->thread.wait(QDeadlineTimer(kShutdownWaitMs))) (void)thread_.release();
}

void QtCuePlayer::Play(Cue cue) {
  Thread* t = thread_.get();
  t->requested.store(cue);
  if (t->handOverQueued.exchange(true)) return;  // the queued hand-over will take this cue
  t->Run([t] {
    t->handOverQueued.store(false);
    if (t->playback) t->playback->Play(t->requested.load());
  });
}

}  // namespace tavorin
