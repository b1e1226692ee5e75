#include "CuePlayback.h"

#include <QMediaDevices>
#include <optional>

#include "CueTrack.h"
#include "WaveData.h"
#include "WaveHeader.h"

namespace tavorin {
namespace {

// Latency asked of each stream; the server keeps about half of it queued in the stream. Half a
// second of queued sound rides out this thread, or the server, being kept from running for a
// while on an overloaded machine; with a quarter of that, the hum had audible gaps there. Each cue
// opens a new stream, which is filled from memory at once and drops what it holds when stopped,
// so the size delays neither the start nor the cut-off of a sound.
constexpr qint64 kStreamLatencyUs = 1'000'000;

std::optional<QAudioFormat> SinkFormat(const WaveHeader& header) {
  if (header.formatTag != WaveHeader::kPcm) return std::nullopt;
  QAudioFormat format;
  format.setSampleRate(static_cast<int>(header.sampleRate));
  format.setChannelCount(header.channels);
  switch (header.bitsPerSample) {
    case 8:
      format.setSampleFormat(QAudioFormat::UInt8);
      break;
    case 16:
      format.setSampleFormat(QAudioFormat::Int16);
      break;
    default:
      return std::nullopt;
  }
  return format;
}

}  // namespace

CuePlayback::CuePlayback() {
  const QAudioDevice output = QMediaDevices::defaultAudioOutput();
  if (output.isNull()) return;  // no sound server or device: stay silent
  for (Cue cue : {Cue::SystemLoop, Cue::StartCue, Cue::EndCue, Cue::Silence}) {
    const std::optional<CueTrack> track = TrackOf(cue);
    if (!track) continue;
    const std::optional<WaveHeader> header = ParseWaveHeader(WaveData()[track->wave]);
    if (!header) continue;
    const std::optional<QAudioFormat> format = SinkFormat(*header);
    if (!format) continue;
    auto voice = std::make_unique<Voice>();
    voice->stream = std::make_unique<WaveStream>(header->data, track->looped);
    voice->sink = std::make_unique<QAudioSink>(output, *format);
    voice->bufferBytes = format->bytesForDuration(kStreamLatencyUs);
    voices_[static_cast<std::size_t>(cue)] = std::move(voice);
  }
}

CuePlayback::~CuePlayback() {
  Play(Cue::Silence);
}

void CuePlayback::Play(Cue cue) {
  if (playing_) {
    playing_->sink->stop();
    playing_ = nullptr;
  }
  Voice* voice = voices_[static_cast<std::size_t>(cue)].get();
  if (!voice) return;
  voice->stream->Restart();
  // Set again for every start: the sink keeps what the server granted last time as its next
  // request, and the server grants less each time, until the stream starves.
  voice->sink->setBufferSize(voice->bufferBytes);
  voice->sink->start(voice->stream.get());
  playing_ = voice;
}

}  // namespace tavorin
