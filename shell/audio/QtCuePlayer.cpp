#include "QtCuePlayer.h"

#include <sched.h>
#include <QDeadlineTimer>
#include <QThread>

#include "CuePlayback.h"

namespace tavorin {
namespace {

// Lives on the playback thread and owns what plays there. Deleted on that thread once the thread
// has finished, so the audio objects are built, used and destroyed on one thread.
struct PlaybackWorker : QObject {
  std::unique_ptr<CuePlayback> playback;
};

// Long enough for a sound server that answers at all to close its streams.
constexpr int kShutdownWaitMs = 2000;

}  // namespace

struct QtCuePlayer::Thread {
  QThread thread;
  PlaybackWorker* worker = new PlaybackWorker;  // deleted on `thread` when it finishes
  std::atomic<Cue> requested{Cue::Silence};
  std::atomic<bool> handOverQueued{false};

  template <typename Call>
  void Run(Call call) {
    QMetaObject::invokeMethod(worker, call, Qt::QueuedConnection);
  }
};

QtCuePlayer::QtCuePlayer() : thread_(std::make_unique<Thread>()) {
  Thread* t = thread_.get();
  t->thread.setObjectName(QStringLiteral("tavorin sound"));
  t->worker->moveToThread(&t->thread);
  QObject::connect(&t->thread, &QThread::finished, t->worker, &QObject::deleteLater);
  t->thread.start();
  t->Run([t] {
    t->worker->playback = std::make_unique<CuePlayback>();
    // Handing a cue over wakes this thread. As a batch thread it then waits for its turn instead
    // of taking the processor from the thread that made the request, which keeps a request's
    // cost small and steady; the streams hold half a second of sound, far more than such a wait.
    // Set only now, so that the sound service's own threads, started above, keep their priority.
    const sched_param unused{};
    sched_setscheduler(0, SCHED_BATCH, &unused);
  });
}

QtCuePlayer::~QtCuePlayer() {
  // The worker, and with it any sound, goes when the thread finishes (see the constructor).
  thread_->thread.quit();
  if (!thread_->thread.wait(QDeadlineTimer(kShutdownWaitMs))) (void)thread_.release();
}

void QtCuePlayer::Play(Cue cue) {
  Thread* t = thread_.get();
  t->requested.store(cue);
  if (t->handOverQueued.exchange(true)) return;  // the queued hand-over will take this cue
  t->Run([t] {
    t->handOverQueued.store(false);
    if (t->worker->playback) t->worker->playback->Play(t->requested.load());
  });
}

}  // namespace tavorin
