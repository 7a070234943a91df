#include "game/persistence/save_writer.h"

#include <utility>

#include "engine/data_dir.h"
#include "game/persistence/save_record_codec.h"

namespace {

SaveStatus WritePlainFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string error;
  if (engine::files::WriteAtomically(path, std::string(bytes.begin(), bytes.end()), &error)) return SaveDone{};
  return SaveFailure{SaveError::IoError, path + ": " + error};
}

SaveStatus Write(const std::string& path, const std::vector<uint8_t>& bytes, bool save) {
  return save ? SaveRecordCodec::WriteEncoded(path, bytes) : WritePlainFile(path, bytes);
}

}  // namespace

SaveWriter& SaveWriter::Shared() {
  // Never destroyed: a save still being written when the process exits is
  // cut short like a kill, which the atomic replacement survives, rather than
  // running on into the static objects that exit destroys. The game waits
  // for its last save before it quits.
  static SaveWriter* writer = new SaveWriter();
  return *writer;
}

SaveWriter::SaveWriter(bool onThread) : onThread_(onThread && kThreads) {}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SaveWriter::Submit(std::string path, std::vector<uint8_t> bytes) {
  Queue(Job{std::move(path), std::move(bytes), true});
}

void SaveWriter::SubmitFile(std::string path, std::string content) {
  Queue(Job{std::move(path), std::vector<uint8_t>(content.begin(), content.end()), false});
}

void SaveWriter::Queue(Job next) {
  if (!onThread_) {
    // Unlocked while it writes, as the write may itself wait for the writer.
    const SaveStatus status = Write(next.path, next.bytes, next.save);
    std::lock_guard<std::mutex> lock(mutex_);
    Finished(next, status);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    bool replaced = false;
    for (Job& job : waiting_) {
      if (job.path != next.path) continue;
      // Only the newest content matters; the older bytes are dropped unwritten.
      job = std::move(next);
      replaced = true;
      break;
    }
    if (!replaced) waiting_.push_back(std::move(next));
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

SaveStatus SaveWriter::Wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return waiting_.empty() && !writing_; });
  std::optional<SaveFailure> failed = std::move(failedSinceWait_);
  failedSinceWait_.reset();
  if (failed) return *failed;
  return SaveDone{};
}

std::optional<SaveFailure> SaveWriter::TakeFailure() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<SaveFailure> failed = std::move(unreported_);
  unreported_.reset();
  return failed;
}

std::optional<SaveStatus> SaveWriter::TakeSaveOutcome() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<SaveStatus> outcome = std::move(saveOutcome_);
  saveOutcome_.reset();
  return outcome;
}

void SaveWriter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    if (waiting_.empty()) return;  // stopping, nothing left to write
    Job job = std::move(waiting_.front());
    waiting_.erase(waiting_.begin());
    writing_ = true;
    lock.unlock();
    const SaveStatus status = Write(job.path, job.bytes, job.save);
    lock.lock();
    writing_ = false;
    Finished(job, status);
    if (waiting_.empty()) done_.notify_all();
  }
}

void SaveWriter::Finished(const Job& job, const SaveStatus& status) {
  if (job.save) saveOutcome_ = status;
  // A later write that works does not hide one that failed.
  if (!status) {
    unreported_ = status.failure();
    failedSinceWait_ = status.failure();
  }
}
