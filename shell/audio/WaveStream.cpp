/*
 * Serves an embedded sound's bytes to an audio sink that pulls them, through a WaveCursor; Restart
 * rewinds it, and writes are refused with -1.
 */
#include "WaveStream.h"

namespace tavorin {

WaveStream::WaveStream(std::span<const std::uint8_t> samples, bool looped)
    : cursor_(samples, looped) {}

void WaveStream::Restart() {
  close();
  cursor_.Rewind();
  open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 WaveStream::bytesAvailable() const {
  return static_cast<qint64>(cursor_.Remaining()) + QIODevice::bytesAvailable();
}

qint64 WaveStream::readData(char* data, qint64 maxSize) {
  auto* out = reinterpret_cast<std::uint8_t*>(data);
  // Copies from the embedded image straight into the sink's buffer; the count returned is what the
  // cursor read.
  return static_cast<qint64>(cursor_.Read({out, static_cast<std::size_t>(maxSize)}));
}

qint64 WaveStream::writeData(const char*, qint64) {
  return -1;
}

}  // namespace tavorin
