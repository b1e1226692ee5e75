// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#include "IniFile.h"

#include <fcntl.h>

#include <chrono>
#include <utility>

#include "AtomicFile.h"
#include "Descriptor.h"
#include "FileLock.h"
#include "FolderOwnerRights.h"
#include "IniText.h"
#include "LastWriters.h"
#include "TextEncoding.h"

namespace tavorin {

namespace {

// How long a write waits for another copy of the program to finish its own.
constexpr std::chrono::seconds kLockPatience{5};
// How many times a write starts again when other programs keep changing the file under it.
constexpr int kMaxAttempts = 20;
// How long a write waits for programs that opened the file before it was replaced to close it.
constexpr std::chrono::seconds kLastWritersPatience{2};

// The text to read keys from: nothing for a file that is not there or cannot be read as text.
std::string ReadableText(const FileContent& content) {
  if (content.state != FileContent::State::Read && content.state != FileContent::State::TooLarge)
    return {};
  const bool cutShort = content.state == FileContent::State::TooLarge;
  std::optional<DecodedText> decoded = DecodeText(content.bytes, cutShort);
  if (!decoded) return {};
  // A line cut at the limit could read as another value: only whole lines are kept.
  if (cutShort) {
    const std::size_t lastNewline = decoded->text.rfind('\n');
    decoded->text.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
  }
  return std::move(decoded->text);
}

void MakeParentFolder(const std::filesystem::path& file) {
  std::error_code ignored;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ignored);
}

// A file that exists but cannot be read whole is not overwritten: its other sections would be
// lost.
bool MayBeRewritten(const FileContent& content) {
  return content.state == FileContent::State::Read || content.state == FileContent::State::Missing;
}

// The bytes with the keys set, in the bytes' own encoding; nothing for bytes that claim to be
// UTF-16 and are not (they would come back mixed), or when the result would be too large.
std::optional<std::string> WithKeysSet(const std::string& bytes, std::string_view section,
                                       std::span<const KeyText> keys) {
  std::optional<DecodedText> edited = DecodeText(bytes);
  if (!edited) return std::nullopt;
  for (const KeyText& key : keys)
    edited->text = SetIniValue(edited->text, section, key.key, key.text);
  std::string encoded = EncodeText(edited->text, edited->encoding);
  if (encoded.size() > kIniFileMaxBytes) return std::nullopt;
  return encoded;
}

// Whether the file held open was changed between its opening and the reading `before`.
bool ChangedWhileRead(const Descriptor& held, const FileContent& before) {
  return held.Get() >= 0 && ReadWholeOpenFile(held.Get(), kIniFileMaxBytes) != before;
}

// What a program that had the replaced file open wrote into it, read once it closed it; nothing
// when it wrote nothing there. (Its stamp changes anyway: the rename took its name away.)
std::optional<FileContent> LateWrites(const Descriptor& held, const FileContent& before) {
  FileContent late = ReadOnceWritersClosed(held.Get(), kIniFileMaxBytes, kLastWritersPatience);
  if (late.state != FileContent::State::Read || late.bytes == before.bytes) return std::nullopt;
  return late;
}

// Sets the keys in the file at `target`, whose lock is held: reads it, sets the keys and replaces
// it, and starts again from the changed file whenever another program (which takes no lock)
// changed it meanwhile.
bool SetKeysWhileLocked(const std::filesystem::path& target, std::string_view section,
                        std::span<const KeyText> keys) {
  // The content the keys are set in: the file at the path, or the file this write has just
  // replaced when another program wrote into that one at the last moment (below).
  std::optional<FileContent> lateWritten;
  std::string written;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    // Held open while the file is replaced, to see writes into it that come too late to be read.
    const Descriptor held(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    const FileContent before = ReadWholeFile(target, kIniFileMaxBytes);
    if (!MayBeRewritten(before)) return false;
    if (ChangedWhileRead(held, before)) continue;
    // Late writes are taken only when nothing was written into this write's own file since.
    const bool fromLate = lateWritten && before.bytes == written;
    std::optional<std::string> edited =
        WithKeysSet(fromLate ? lateWritten->bytes : before.bytes, section, keys);
    if (!edited) return false;
    written = std::move(*edited);

    // A file changed since it was read is not overwritten with the older reading; the change is
    // read and the keys set again.
    const auto stillAsRead = [&] { return ReadWholeFile(target, kIniFileMaxBytes) == before; };
    switch (ReplaceFileAtomically(target, written, stillAsRead)) {
      case ReplaceOutcome::Replaced:
        // A program that opened the file before the rename may have written into it after the
        // check, or may still: its write is in the file replaced, not in this one. It is read
        // from there once that program has closed it, and the keys set again.
        if (held.Get() < 0) return true;
        lateWritten = LateWrites(held, before);
        if (!lateWritten) return true;
        break;
      case ReplaceOutcome::Failed:
        return false;
      case ReplaceOutcome::Overtaken:
        lateWritten.reset();
        break;
    }
  }
  return false;
}

}  // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<std::string> IniFile::ReadText(std::string_view section, std::string_view key) const {
  if (!text_) text_ = ReadableText(ReadWholeFile(path_, kIniFileMaxBytes));
  return FindIniValue(*text_, section, key);
}

bool IniFile::WriteTexts(std::string_view section, std::span<const KeyText> keys) {
  text_.reset();
  // Run by one user in another's folder, the write does no more there than the folder's owner
  // could.
  const std::optional<FolderOwnerRights> asOwner = FolderOwnerRights::Take(path_);
  if (!asOwner) return false;
  // The lock goes beside the file itself, which a link may put in another folder.
  const std::optional<std::filesystem::path> target = FollowLinks(path_);
  if (!target) return false;
  MakeParentFolder(*target);
  const std::optional<FileLock> lock = FileLock::Take(*target, kLockPatience);
  if (!lock) return false;
  return SetKeysWhileLocked(*target, section, keys);
}

}  // namespace tavorin
