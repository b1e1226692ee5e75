#pragma once

#include <QIODevice>
#include <cstdint>
#include <span>

#include "WaveCursor.h"

namespace tavorin {

// One sound's samples as a read-only stream for an audio sink to pull from: the bytes of an
// embedded image, read in place, once or over and over. Sequential, since a loop has no end.
class WaveStream : public QIODevice {
 public:
  WaveStream(std::span<const std::uint8_t> samples, bool looped);

  // Opens the stream (again) at the first sample.
  void Restart();

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char* data, qint64 maxSize) override;

 private:
  WaveCursor cursor_;
};

}  // namespace tavorin
